#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/doc/standard_descriptors.h"

namespace {

bool IsDevNull(int fd) {
    struct stat seen {};
    struct stat null {};
    return fstat(fd, &seen) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(seen.st_mode) &&
           seen.st_rdev == null.st_rdev;
}

// In a child, closes `closed`, opens what the program opens first, and exits 0 only when every
// closed descriptor is /dev/null, readable and writable, and the file came above them; a bit
// of the status names what went wrong.
int StatusWithClosed(const std::vector<int>& closed) {
    const pid_t child = fork();
    if (child == 0) {
        for (int fd : closed) close(fd);
        if (!OpenStandardDescriptors()) _exit(1);
        int status = 0;
        for (int fd : closed) {
            if (!IsDevNull(fd)) status |= 2;
            if ((fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR) status |= 4;
            if (fcntl(fd, F_GETFD) & FD_CLOEXEC) status |= 8;
        }
        const int file = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        if (file <= 2) status |= 16;
        _exit(status);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardDescriptors, EveryClosedOneBecomesDevNullAndNoFileTakesItsPlace) {
    const std::vector<std::vector<int>> cases = {{}, {0}, {1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        std::string name;
        for (int fd : closed) name += std::to_string(fd) + " ";
        EXPECT_EQ(StatusWithClosed(closed), 0) << "closed: " << name;
    }
}

// The descriptors already open are left as they are, so a redirected output stays redirected.
TEST(StandardDescriptors, LeavesOpenOnesAlone) {
    struct stat before {};
    ASSERT_EQ(fstat(1, &before), 0);
    ASSERT_TRUE(OpenStandardDescriptors());
    struct stat after {};
    ASSERT_EQ(fstat(1, &after), 0);
    EXPECT_EQ(before.st_dev, after.st_dev);
    EXPECT_EQ(before.st_ino, after.st_ino);
}

}  // namespace
