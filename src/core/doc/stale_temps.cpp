#include "core/doc/stale_temps.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "core/doc/temp_name.h"

namespace {

bool ProcessIsGone(long pid) { return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

// Under the lock, the name must still be the file that was checked.
bool StillNames(int folderFd, const char* name, const struct stat& checked) {
    struct stat now;
    return ::fstatat(folderFd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 &&
           now.st_dev == checked.st_dev && now.st_ino == checked.st_ino;
}

// A live writer holds the lock, so taking it proves the writer gone; a file system that cannot
// lock leaves only the process id to go by.
bool WriterIsGone(int fd, long pid) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    return errno != EWOULDBLOCK && ProcessIsGone(pid);
}

void RemoveIfAbandoned(int folderFd, const char* name, long pid) {
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && WriterIsGone(fd, pid) &&
        StillNames(folderFd, name, st))
        (void)::unlinkat(folderFd, name, 0);
    ::close(fd);
}

}  // namespace

void RemoveStaleTemporaries(int folderFd, const std::string& targetName) {
    // The listing takes a descriptor of its own and closes it with the listing.
    const int listed = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listed), &::closedir);
    if (!dir) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        long pid = 0;
        if (IsTempNameOf(entry->d_name, targetName, pid))
            RemoveIfAbandoned(folderFd, entry->d_name, pid);
    }
}
