#include "core/doc/write_target.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// As many links as Linux follows before it gives up with ELOOP.
constexpr int MAX_LINKS = 40;

bool IsSameFolder(const fs::path& folder, const char* other) {
    std::error_code ec;
    return fs::equivalent(folder, other, ec);
}

// The descriptor a link names when it stands in this process's own descriptor folder: opening
// such a link would open the file behind it anew, truncating it and losing an append mode.
int OwnDescriptorOf(const fs::path& link) {
    const std::string name = link.filename().string();
    int fd = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), fd);
    if (error != std::errc() || end != name.data() + name.size() || fd < 0) return -1;
    const fs::path folder = link.parent_path();
    if (!IsSameFolder(folder, "/proc/self/fd") && !IsSameFolder(folder, "/proc/thread-self/fd"))
        return -1;
    return fd;
}

// Links elsewhere under /proc name another process's descriptor: the caller means "write to
// that stream", and reopening is the only way to reach it.
bool IsForeignDescriptorLink(const fs::path& link) { return link.string().rfind("/proc/", 0) == 0; }

}  // namespace

WriteTarget ResolveWriteTarget(const std::string& path, const WriteOptions& options) {
    WriteTarget target;
    if (options.dashIsStandardOutput && path == "-") {
        target.descriptor = STDOUT_FILENO;
        return target;
    }
    fs::path current = path;
    for (int links = 0; links <= MAX_LINKS; ++links) {
        // Also a closed one, so its write fails as a descriptor's instead of making a file.
        target.descriptor = OwnDescriptorOf(current);
        if (target.descriptor >= 0) return target;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(current, ec);
        // A regular file is replaced. Where there is nothing (or nothing we may see) a new
        // file is made, and its open reports any problem.
        if (ec || !fs::exists(status) || fs::is_regular_file(status)) {
            target.path = current.string();
            return target;
        }
        if (!fs::is_symlink(status) || IsForeignDescriptorLink(current)) {
            target.path = current.string();
            target.inPlace = true;
            return target;
        }
        const fs::path next = fs::read_symlink(current, ec);
        if (ec) {
            target.error = ec.message();
            return target;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    target.error = std::strerror(ELOOP);
    return target;
}
