/*
 * Opens and reads regular files by name, refusing other kinds without waiting on them.
 * OpenRegularFile opens, checks the type and hands over a descriptor that its caller must close;
 * ReadRegularFile reads through it into the caller's buffer up to a limit, then closes it.
 * Failures travel in a ReadResult, with the system's reason where a system call failed.
 */
#include "core/doc/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Non-blocking only for the open itself: a FIFO without a writer would otherwise hang here.
constexpr int OPEN_FLAGS = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

// Call it straight after the failing call, while errno still holds the reason; an errno of 0 is
// worded as EIO.
ReadResult SystemFailure() {
    ReadResult result;
    result.refusal = ReadRefusal::CannotOpen;
    result.systemMessage = std::strerror(errno ? errno : EIO);
    return result;
}

}  // namespace

int OpenRegularFile(const std::string& path, ReadResult& result) {
    result = ReadResult{};
    errno = 0;
    const int fd = ::open(path.c_str(), OPEN_FLAGS);
    if (fd < 0) {
        result = errno == EISDIR ? ReadResult{ReadRefusal::Folder, {}} : SystemFailure();
        return -1;
    }
    struct stat st;
    // The type is taken from the open descriptor, so the file checked is the file read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        // Built before close, which may overwrite errno.
        result = SystemFailure();
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        result.refusal = S_ISDIR(st.st_mode) ? ReadRefusal::Folder : ReadRefusal::NotRegularFile;
        ::close(fd);
        return -1;
    }
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

ReadResult ReadRegularFile(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                           bool refuseLonger, CFileStamp* stamp) {
    ReadResult result;
    const int fd = OpenRegularFile(path, result);
    if (fd < 0) return result;
    // Taken before the first read, so a change made during the reading is not recorded as already
    // seen.
    const CFileStamp opened = ReadDescriptorStamp(fd);
    if (stamp) *stamp = opened;
    const size_t hint = opened.size > 0 ? size_t(opened.size) : 0;
    // One byte past the limit tells a longer file from one of exactly `limit` bytes.
    const size_t want = refuseLonger && limit < SIZE_MAX ? limit + 1 : limit;
    // The spare byte lets the read that finds the end run without growing the buffer: a 586-byte
    // file under a larger limit gets 587.
    out.resize(hint < want ? hint + 1 : want);
    size_t size = 0;
    for (;;) {
        if (size == out.size()) {
            if (size >= want) break;
            // Doubles until want caps it; size * 2 > size fails when the doubling overflows, and
            // the buffer then goes straight to want.
            out.resize(size * 2 < want && size * 2 > size ? size * 2 : want);
        }
        const auto got = ::read(fd, out.data() + size, out.size() - size);
        if (got < 0) {
            if (errno == EINTR) continue;
            result = SystemFailure();
            break;
        }
        if (got == 0) break;
        size += size_t(got);
    }
    ::close(fd);
    out.resize(size);
    if (result.ok() && refuseLonger && size > limit) result.refusal = ReadRefusal::TooLarge;
    return result;
}

std::string DescribeReadRefusal(const ReadResult& result) {
    switch (result.refusal) {
        case ReadRefusal::None:
            return "";
        case ReadRefusal::CannotOpen:
            return "cannot read: " + result.systemMessage;
        case ReadRefusal::Folder:
            return "is a folder, not a file";
        case ReadRefusal::NotRegularFile:
            return "is not a regular file";
        case ReadRefusal::TooLarge:
            return "file is too large";
    }
    return "";
}
