#include "core/doc/temp_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "core/doc/temp_name.h"

namespace {

// Tries with a fresh name when one is taken; any other failure ends the attempt.
constexpr int NAME_ATTEMPTS = 16;

constexpr int NAMED_FLAGS = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
constexpr int NEW_FILE_MODE = 0666;  // less the umask, as any new file

uint32_t Nonce() {
    static std::mt19937 engine{std::random_device{}()};
    return uint32_t(engine());
}

std::string FreshName(const std::string& targetName) {
    return TempNameFor(targetName, long(::getpid()), Nonce());
}

// Held until the descriptor closes, so a later writer never takes this file for a dead one's.
void LockForLife(int fd) { (void)::flock(fd, LOCK_EX | LOCK_NB); }

// A named file stands unlocked for an instant after its open, and another writer may remove it
// as stale then: only a name that still holds this file may be kept.
bool StillNamed(int folderFd, const std::string& name, int fd) {
    struct stat named, open;
    return ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

TempFile OpenNamed(int folderFd, const std::string& targetName) {
    TempFile temp;
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const std::string name = FreshName(targetName);
        errno = 0;
        const int fd = ::openat(folderFd, name.c_str(), NAMED_FLAGS, NEW_FILE_MODE);
        if (fd < 0 && errno != EEXIST) break;
        if (fd < 0) continue;
        LockForLife(fd);
        if (StillNamed(folderFd, name, fd)) {
            temp.fd = fd;
            temp.name = name;
            return temp;
        }
        ::close(fd);
    }
    return temp;
}

#ifdef O_TMPFILE
// Linux links an unnamed file through its /proc entry for anyone who may write the folder;
// AT_EMPTY_PATH does the same where /proc is missing but needs a privilege.
bool LinkUnnamed(int fd, int folderFd, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == EEXIST) return false;
    return ::linkat(fd, "", folderFd, name.c_str(), AT_EMPTY_PATH) == 0;
}

// The errors of a file system or kernel without unnamed files.
bool LacksUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}
#endif

}  // namespace

TempFile OpenTempFile(int folderFd, const std::string& targetName) {
#ifdef O_TMPFILE
    // Without /proc an unnamed file can be named only with a privilege: name it at once then.
    static const bool canName = ::access("/proc/self/fd", X_OK) == 0;
    if (!canName) return OpenNamed(folderFd, targetName);
    errno = 0;
    TempFile temp;
    temp.fd = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, NEW_FILE_MODE);
    if (temp.fd >= 0) {
        LockForLife(temp.fd);
        return temp;
    }
    if (!LacksUnnamedFiles(errno)) return temp;
#endif
    return OpenNamed(folderFd, targetName);
}

bool NameTempFile(TempFile& temp, int folderFd, const std::string& targetName) {
    if (!temp.name.empty()) return true;
#ifdef O_TMPFILE
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const std::string name = FreshName(targetName);
        errno = 0;
        if (LinkUnnamed(temp.fd, folderFd, name)) {
            temp.name = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
#else
    (void)folderFd;
    (void)targetName;
    errno = EINVAL;
#endif
    return false;
}

bool SyncFolder(int folderFd) {
    return ::fsync(folderFd) == 0 || errno == EINVAL || errno == EOPNOTSUPP;
}
