#include "core/doc/temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

#include "core/doc/temp_name.h"

namespace {

// Tries with a fresh name when one is taken; any other failure ends the attempt.
constexpr int NAME_ATTEMPTS = 16;

long ProcessId() {
#ifdef _WIN32
    return long(_getpid());
#else
    return long(::getpid());
#endif
}

uint32_t Nonce() {
    static std::mt19937 engine{std::random_device{}()};
    return uint32_t(engine());
}

std::string PathIn(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

// Held until the descriptor closes, so a later writer never takes this file for a dead one's.
void LockForLife(int fd) {
#ifndef _WIN32
    (void)::flock(fd, LOCK_EX | LOCK_NB);
#else
    (void)fd;
#endif
}

#ifdef _WIN32
constexpr int NAMED_FLAGS = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
constexpr int NEW_FILE_MODE = _S_IREAD | _S_IWRITE;
#else
constexpr int NAMED_FLAGS = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
constexpr int NEW_FILE_MODE = 0666;  // less the umask, as any new file
#endif

TempFile OpenNamed(const std::string& folder, const std::string& targetName) {
    TempFile temp;
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const std::string path = PathIn(folder, TempNameFor(targetName, ProcessId(), Nonce()));
        errno = 0;
        temp.fd = ::open(path.c_str(), NAMED_FLAGS, NEW_FILE_MODE);
        if (temp.fd >= 0) {
            temp.path = path;
            LockForLife(temp.fd);
            return temp;
        }
        if (errno != EEXIST) break;
    }
    return temp;
}

#ifdef O_TMPFILE
// Linux links an unnamed file through its /proc entry for anyone who may write the folder;
// AT_EMPTY_PATH does the same where /proc is missing but needs a privilege.
bool LinkUnnamed(int fd, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == EEXIST) return false;
    return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

// The errors of a file system or kernel without unnamed files.
bool LacksUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}
#endif

}  // namespace

TempFile OpenTempFile(const std::string& folder, const std::string& targetName) {
#ifdef O_TMPFILE
    // Without /proc an unnamed file can be named only with a privilege: name it at once then.
    static const bool canName = ::access("/proc/self/fd", X_OK) == 0;
    if (!canName) return OpenNamed(folder, targetName);
    errno = 0;
    TempFile temp;
    temp.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, NEW_FILE_MODE);
    if (temp.fd >= 0) {
        LockForLife(temp.fd);
        return temp;
    }
    if (!LacksUnnamedFiles(errno)) return temp;
#endif
    return OpenNamed(folder, targetName);
}

bool NameTempFile(TempFile& temp, const std::string& folder, const std::string& targetName) {
    if (!temp.path.empty()) return true;
#ifdef O_TMPFILE
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const std::string path = PathIn(folder, TempNameFor(targetName, ProcessId(), Nonce()));
        errno = 0;
        if (LinkUnnamed(temp.fd, path)) {
            temp.path = path;
            return true;
        }
        if (errno != EEXIST) return false;
    }
#else
    (void)folder;
    (void)targetName;
    errno = EINVAL;
#endif
    return false;
}

bool SyncFolder(const std::string& folder) {
#ifdef _WIN32
    (void)folder;
    return true;
#else
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == EOPNOTSUPP;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
#endif
}
