#include "core/doc/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/doc/stale_temps.h"
#include "core/doc/write_target.h"

namespace {

std::string SystemError() { return std::strerror(errno ? errno : EIO); }

bool SyncToDisk(std::FILE* f) {
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

std::FILE* StreamOf(int fd) {
#ifdef _WIN32
    return _fdopen(fd, "wb");
#else
    return fdopen(fd, "wb");
#endif
}

// A replaced file keeps its permissions, as an in-place save would.
void KeepPermissions(int fd, const std::string& target) {
#ifndef _WIN32
    struct stat st;
    if (stat(target.c_str(), &st) == 0) (void)fchmod(fd, st.st_mode & 07777);
#else
    (void)fd;
    (void)target;
#endif
}

}  // namespace

CAtomicFile::CAtomicFile(const std::string& target) {
    WriteTarget resolved = ResolveWriteTarget(target);
    if (!resolved.error.empty()) {
        m_error = resolved.error;
        return;
    }
    m_target = std::move(resolved.path);
    m_inPlace = resolved.inPlace;
    if (m_inPlace)
        OpenInPlace();
    else
        OpenTemporary();
}

void CAtomicFile::OpenTemporary() {
    const std::filesystem::path target(m_target);
    m_folder = target.has_parent_path() ? target.parent_path().string() : ".";
    m_targetName = target.filename().string();
    // Whatever earlier writers of this target left when they were killed goes first, so at
    // most one of them is ever waiting here.
    RemoveStaleTemporaries(m_folder, m_targetName);
    m_temp = OpenTempFile(m_folder, m_targetName);
    if (m_temp.fd < 0) {
        m_error = SystemError();
        return;
    }
    KeepPermissions(m_temp.fd, m_target);
    m_file = StreamOf(m_temp.fd);
    if (!m_file) Fail();
}

void CAtomicFile::OpenInPlace() {
    errno = 0;
    m_file = std::fopen(m_target.c_str(), "wb");
    if (!m_file) m_error = SystemError();
}

CAtomicFile::~CAtomicFile() { Discard(); }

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
    std::error_code ec;
    std::filesystem::rename(m_temp.path, m_target, ec);
    if (ec) {
        m_error = ec.message();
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
    if (std::fflush(m_file) != 0 || (sync && !SyncToDisk(m_file))) {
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
    if (!m_temp.path.empty()) {
        std::remove(m_temp.path.c_str());
        m_temp.path.clear();
    }
}
