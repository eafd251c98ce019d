#include "core/doc/write_target.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// As many links as Linux follows before it gives up with ELOOP.
constexpr int MAX_LINKS = 40;

// Links under /proc (/dev/stdout and /dev/fd/N lead there) name an open descriptor, not a
// file: the caller means "write to that stream", even when it is a regular file.
bool IsDescriptorLink(const fs::path& link) { return link.string().rfind("/proc/", 0) == 0; }

}  // namespace

WriteTarget ResolveWriteTarget(const std::string& path) {
    WriteTarget target;
    fs::path current = path;
    for (int links = 0; links <= MAX_LINKS; ++links) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(current, ec);
        // A regular file is replaced. Where there is nothing (or nothing we may see) a new
        // file is made, and its open reports any problem.
        if (ec || !fs::exists(status) || fs::is_regular_file(status)) {
            target.path = current.string();
            return target;
        }
        if (!fs::is_symlink(status) || IsDescriptorLink(current)) {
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
