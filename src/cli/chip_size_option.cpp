/*
 * Defines the --chip option and turns its text into a width and height. The argument parser calls
 * AcceptsChipSize through CHIP_SIZE_OPTION to refuse bad values early; ChipSizeOf later parses the
 * accepted text again to get the numbers.
 */
#include "cli/chip_size_option.h"

#include <algorithm>

#include "core/doc/tessellor_doc.h"

namespace {

constexpr uint32_t DEFAULT_CHIP_SIDE = 16;

bool ParseSide(const std::string& text, uint32_t& out) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // Leading zeros count for nothing, however many; four digits then hold the largest side,
    // so no longer number can overflow.
    const size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
    // For "0016" first is 2, leaving two digits. For "000" the search finds nothing and the clamp
    // keeps the last zero, so the value is 0 and the range check decides.
    if (text.size() - first > 4) return false;
    uint32_t value = 0;
    for (size_t i = first; i < text.size(); ++i) value = value * 10 + uint32_t(text[i] - '0');
    if (value < MAP_SIZE_DLG_MIN || value > MAP_SIZE_DLG_MAX) return false;
    // Written only on success, so a refused side leaves the caller's value alone.
    out = value;
    return true;
}

bool AcceptsChipSize(const std::string& text) {
    uint32_t width = 0, height = 0;
    return ParseChipSize(text, width, height);
}

// "WxH, each from 1 to 1000", built once from the dialog's range.
const char* ChipSizeRule() {
    static const std::string rule = "WxH, each from " + std::to_string(MAP_SIZE_DLG_MIN) + " to " +
                                    std::to_string(MAP_SIZE_DLG_MAX);
    // The static string keeps this pointer valid for CHIP_SIZE_OPTION, which stores it without
    // copying.
    return rule.c_str();
}

}  // namespace

const CliOption CHIP_SIZE_OPTION{"--chip", "WxH", "chip size in pixels (16x16 when left out)",
                                 AcceptsChipSize, ChipSizeRule()};

bool ParseChipSize(const std::string& text, uint32_t& width, uint32_t& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // Splitting at the first 'x' makes "16x16x2" fail, as "16x2" is not all digits. Width is
    // already written when only the height is refused.
    return ParseSide(text.substr(0, x), width) && ParseSide(text.substr(x + 1), height);
}

void ChipSizeOf(const CliArgs& args, uint32_t& width, uint32_t& height) {
    width = height = DEFAULT_CHIP_SIDE;
    // The result can be ignored for arguments that passed ParseCliArgs with this option, since the
    // same parser accepted the value there.
    if (const std::string* value = args.Value("--chip")) ParseChipSize(*value, width, height);
}
