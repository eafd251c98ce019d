#include "core/doc/stale_temps.h"

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#endif

#include "core/doc/temp_name.h"

#ifdef _WIN32

// Windows keeps a file being written open without sharing, so nothing is left to tidy here
// that could be told from a live writer's.
void RemoveStaleTemporaries(const std::string&, const std::string&) {}

#else

namespace {

bool ProcessIsGone(long pid) { return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

// Under the lock, the name must still be the file that was checked.
bool StillNames(const std::string& path, const struct stat& checked) {
    struct stat now;
    return ::lstat(path.c_str(), &now) == 0 && now.st_dev == checked.st_dev &&
           now.st_ino == checked.st_ino;
}

void RemoveIfAbandoned(const std::string& path, long pid) {
    if (!ProcessIsGone(pid)) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    // A live writer holds the lock; a file system without locks answers otherwise and then the
    // process id alone stands as the proof.
    const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    if (unlocked && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && StillNames(path, st))
        (void)::unlink(path.c_str());
    ::close(fd);
}

}  // namespace

void RemoveStaleTemporaries(const std::string& folder, const std::string& targetName) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir.get())) {
        long pid = 0;
        if (IsTempNameOf(entry->d_name, targetName, pid))
            RemoveIfAbandoned((std::filesystem::path(folder) / entry->d_name).string(), pid);
    }
}

#endif
