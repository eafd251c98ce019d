#include "core/doc/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool OpenStandardDescriptors() {
    // Only where one is closed, so a system without /dev/null still runs with all three open.
    bool anyClosed = false;
    for (int fd = 0; fd <= 2; ++fd) anyClosed |= fcntl(fd, F_GETFD) == -1 && errno == EBADF;
    if (!anyClosed) return true;
    // open() takes the lowest free descriptor, so the closed ones fill from the bottom; the
    // first one above 2 is not wanted. Not close-on-exec: children inherit them as their own.
    for (;;) {
        const int fd = open("/dev/null", O_RDWR);
        if (fd < 0) return false;
        if (fd > 2) {
            close(fd);
            return true;
        }
    }
}
