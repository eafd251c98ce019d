#include "cli/tmx/image_path.h"

#include <filesystem>
#include <system_error>

#include "cli/output_file.h"
#include "core/doc/write_target.h"

namespace fs = std::filesystem;

namespace {

fs::path RealPath(const fs::path& path) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path, ec).lexically_normal() : real;
}

// Standard output and other descriptors land wherever they point; the current folder is the
// best guess when that is no file.
fs::path LandingFolder(const std::string& out) {
    const WriteTarget target = ResolveWriteTarget(out, CLI_WRITE_OPTIONS);
    if (target.descriptor >= 0) {
        std::error_code ec;
        const fs::path behind =
            fs::read_symlink("/proc/self/fd/" + std::to_string(target.descriptor), ec);
        if (!ec && behind.is_absolute() && fs::is_regular_file(behind, ec))
            return RealPath(behind.parent_path());
        return RealPath(".");
    }
    // The parent as the system reads it: "link/.." is the link target's parent.
    const fs::path file(target.path.empty() ? out : target.path);
    return RealPath(file.has_parent_path() ? file.parent_path() : fs::path("."));
}

// One UTF-8 sequence at text[i], shortest form, no surrogate, at most U+10FFFF; its length or 0.
size_t Utf8Length(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return k < text.size() ? uint8_t(text[k]) : 0; };
    const uint8_t lead = byte(i);
    const auto follows = [&](size_t k) { return (byte(i + k) & 0xC0) == 0x80; };
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return follows(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const uint8_t second = byte(i + 1);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) return 0;
        return follows(1) && follows(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uint8_t second = byte(i + 1);
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) return 0;
        return follows(1) && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

// Why the text cannot stand in a TMX or JSON file as it is; empty when it can.
std::string WhyNotCarried(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const uint8_t c = uint8_t(text[i]);
        if (c < 0x20 || c == 0x7F) return "holds a control character";
        const size_t length = Utf8Length(text, i);
        if (length == 0) return "is not valid UTF-8";
        i += length;
    }
    return {};
}

}  // namespace

bool RelativeImagePath(const std::string& chips, const std::string& out, std::string& path,
                       std::string& error) {
    const fs::path relative = RealPath(chips).lexically_relative(LandingFolder(out));
    path = relative.generic_string();
    const std::string why = WhyNotCarried(path);
    if (why.empty()) return true;
    error = "the chip bitmap's path from the output's folder " + why +
            ", which a TMX or JSON map cannot hold; rename or move the file";
    return false;
}
