#include "core/doc/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/doc/stale_temps.h"
#include "core/doc/write_target.h"

namespace {

std::string SystemError() { return std::strerror(errno ? errno : EIO); }

// A replaced file keeps its mode, and its owner where we may give it back (as root, or for a
// group we belong to), as the shell's `>` into it would.
void KeepOwnerAndPermissions(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Refused: the file is the writer's now, as with `>`.
    }
    (void)::fchmod(fd, old.st_mode & 07777);
}

bool IsPipe(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

CAtomicFile::CAtomicFile(const std::string& target, const WriteOptions& options) {
    const WriteTarget resolved = ResolveWriteTarget(target, options);
    if (!resolved.error.empty()) {
        m_error = resolved.error;
        return;
    }
    m_inPlace = resolved.inPlace || resolved.descriptor >= 0;
    if (resolved.descriptor >= 0)
        OpenDescriptor(resolved.descriptor);
    else if (resolved.inPlace)
        OpenInPlace(resolved.path, options.waitForReader);
    else
        OpenTemporary(resolved.path);
}

void CAtomicFile::OpenTemporary(const std::string& target) {
    // Every step works relative to the open folder, so the temporary's longer name fits
    // wherever the target's does.
    const std::filesystem::path path(target);
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    m_targetName = path.filename().string();
    errno = 0;
    m_folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        m_error = SystemError();
        return;
    }
    bool exists = false;
    struct stat old;
    if (!CheckReplaceable(exists, old)) return;
    // Whatever earlier writers of this target left when they were killed goes first, so at
    // most one of them is ever waiting here.
    RemoveStaleTemporaries(m_folder, m_targetName);
    m_temp = OpenTempFile(m_folder, m_targetName);
    if (m_temp.fd < 0) {
        m_error = SystemError();
        return;
    }
    if (exists) KeepOwnerAndPermissions(m_temp.fd, old);
    OpenStream(m_temp.fd);
}

bool CAtomicFile::CheckReplaceable(bool& exists, struct stat& old) {
    // The rename needs only the folder's permission, so the file's own is asked by opening it
    // for writing, which also gives root the shell's answer.
    errno = 0;
    const int fd = ::openat(m_folder, m_targetName.c_str(),
                            O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        m_error = SystemError();
        return false;
    }
    exists = ::fstat(fd, &old) == 0;
    ::close(fd);
    return true;
}

void CAtomicFile::OpenInPlace(const std::string& path, bool waitForReader) {
    errno = 0;
    // Without a reader a pipe's open would wait for one; refused then, unless asked to wait.
    const int flags = O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(path.c_str(), waitForReader ? flags : flags | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENXIO && IsPipe(path)) {
            m_refusal = WriteRefusal::NoPipeReader;
            m_error = "no process reads the pipe";
        } else {
            m_error = SystemError();
        }
        return;
    }
    if (!waitForReader) (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    OpenStream(fd);
}

void CAtomicFile::OpenDescriptor(int fd) {
    errno = 0;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) == O_RDONLY) errno = EBADF;
    // A copy of its own, so closing the stream leaves the caller's descriptor open.
    const int own = errno ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        m_error = SystemError();
        return;
    }
    OpenStream(own);
}

void CAtomicFile::OpenStream(int fd) {
    // fdopen never truncates, so a descriptor keeps its offset and its append mode.
    m_file = ::fdopen(fd, "wb");
    if (m_file) return;
    m_error = SystemError();
    ::close(fd);
    m_temp.fd = -1;
    Discard();
}

CAtomicFile::~CAtomicFile() {
    Discard();
    if (m_folder >= 0) ::close(m_folder);
}

bool CAtomicFile::Write(const void* data, size_t size) {
    if (!m_file) return false;
    if (size == 0) return true;
    if (std::fwrite(data, 1, size, m_file) != size) {
        Fail();
        return false;
    }
    return true;
}

bool CAtomicFile::Commit() {
    if (!m_file) return false;
    // A device or a pipe has nothing to sync and nothing to rename; a full one fails the flush.
    if (m_inPlace) return Flush(false) && Close();
    return CommitTemporary();
}

bool CAtomicFile::CommitTemporary() {
    // An unnamed file vanishes with its descriptor, so it is named before the stream closes.
    if (!Flush(true)) return false;
    errno = 0;
    if (!NameTempFile(m_temp, m_folder, m_targetName)) {
        Fail();
        return false;
    }
    if (!Close()) return false;
    errno = 0;
    if (::renameat(m_folder, m_temp.name.c_str(), m_folder, m_targetName.c_str()) != 0) {
        m_error = SystemError();
        Discard();
        return false;
    }
    m_temp = TempFile{};
    // Without this a crash could still bring the old file back under the target's name.
    errno = 0;
    if (!SyncFolder(m_folder)) {
        m_error = SystemError();
        return false;
    }
    return true;
}

bool CAtomicFile::Flush(bool sync) {
    errno = 0;
    if (std::fflush(m_file) != 0 || (sync && ::fsync(::fileno(m_file)) != 0)) {
        Fail();
        return false;
    }
    return true;
}

bool CAtomicFile::Close() {
    errno = 0;
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    m_temp.fd = -1;
    if (closed != 0) {
        m_error = SystemError();
        Discard();
        return false;
    }
    return true;
}

void CAtomicFile::Fail() {
    if (m_error.empty()) m_error = SystemError();
    Discard();
}

void CAtomicFile::Discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    } else if (m_temp.fd >= 0) {
        ::close(m_temp.fd);
    }
    m_temp.fd = -1;
    if (!m_temp.name.empty()) {
        (void)::unlinkat(m_folder, m_temp.name.c_str(), 0);
        m_temp.name.clear();
    }
}
