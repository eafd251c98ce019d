#include "cli/tmx/chip_sheet.h"

#include "core/doc/chip_index.h"

uint32_t ChipSheet::PerRow() const { return ChipsPerRow(imageWidth, chipWidth); }
uint32_t ChipSheet::Rows() const { return chipHeight == 0 ? 0 : imageHeight / chipHeight; }

static bool ParseDimension(const std::string& text, uint32_t& out) {
    if (text.empty() || text.size() > 5) return false;
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + uint32_t(c - '0');
    }
    if (value == 0 || value > 65535) return false;
    out = value;
    return true;
}

bool ParseChipSize(const std::string& text, uint32_t& width, uint32_t& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseDimension(text.substr(0, x), width) && ParseDimension(text.substr(x + 1), height);
}
