#include "image/sheet_layout.h"

#include <cstring>

#include "core/doc/little_endian.h"

namespace {

constexpr size_t BMP_FILE_HEADER = 14;
constexpr uint32_t BMP_CORE_HEADER = 12;
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Walks run-length codes from `at` and says whether they end, by an end-of-bitmap code or
// by passing the last row, before the bytes do. RLE8 and RLE4 differ only in how many bytes
// an absolute run of n pixels takes.
bool RunLengthCodesEnd(const uint8_t* data, size_t size, size_t at, int64_t height, bool four) {
    int64_t row = 0;
    while (row < height) {
        if (at + 2 > size) return false;
        const uint8_t count = data[at], code = data[at + 1];
        at += 2;
        if (count != 0) continue;  // a run of one colour
        if (code == 0) {
            ++row;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (at + 2 > size) return false;
            row += data[at + 1];
            at += 2;
        } else {
            const size_t bytes = four ? (size_t(code) + 1) / 2 : code;
            at += (bytes + 1) & ~size_t(1);  // absolute runs are padded to a word
            if (at > size) return false;
        }
    }
    return true;
}

SheetLayout ReadBmp(const uint8_t* data, size_t size) {
    SheetLayout layout;
    layout.format = SheetFormat::Bmp;
    if (size < BMP_FILE_HEADER + 4) return layout;
    const uint32_t pixelOffset = LoadLE32(data + 10);
    const uint32_t infoSize = LoadLE32(data + 14);
    uint32_t bitCount = 0, compression = BI_RGB;
    const bool core = infoSize == BMP_CORE_HEADER;
    if (size < BMP_FILE_HEADER + (core ? BMP_CORE_HEADER : 40)) return layout;
    layout.headerComplete = true;
    if (core) {
        layout.width = LoadLE16(data + 18);
        layout.height = LoadLE16(data + 20);
        bitCount = LoadLE16(data + 24);
    } else if (infoSize >= 40) {
        layout.width = int32_t(LoadLE32(data + 18));
        const int32_t height = int32_t(LoadLE32(data + 22));
        layout.height = height < 0 ? -int64_t(height) : height;
        bitCount = LoadLE16(data + 28);
        compression = LoadLE32(data + 30);
    } else {
        return layout;  // no size we know how to read
    }
    if (layout.width <= 0 || layout.height <= 0) return layout;
    if (compression == BI_RLE8 || compression == BI_RLE4) {
        const bool ends =
            pixelOffset < size &&
            RunLengthCodesEnd(data, size, pixelOffset, layout.height, compression == BI_RLE4);
        layout.pixels = ends ? SheetPixels::Present : SheetPixels::CutShort;
        return layout;
    }
    if (compression != BI_RGB && compression != BI_BITFIELDS) return layout;  // no decoder
    if (bitCount == 0 || bitCount > 32) return layout;
    const uint64_t rowBytes = (uint64_t(layout.width) * bitCount + 31) / 32 * 4;
    layout.neededSize = uint64_t(pixelOffset) + rowBytes * uint64_t(layout.height);
    layout.pixels = layout.neededSize <= size ? SheetPixels::Present : SheetPixels::CutShort;
    return layout;
}

SheetLayout ReadPng(const uint8_t* data, size_t size) {
    SheetLayout layout;
    layout.format = SheetFormat::Png;
    size_t at = sizeof PNG_SIGNATURE;
    // IHDR comes first and holds the size.
    if (size < at + 8 + 13) return layout;
    layout.headerComplete = true;
    if (Be32(data + at) != 13 || std::memcmp(data + at + 4, "IHDR", 4) != 0) return layout;
    layout.width = Be32(data + at + 8);
    layout.height = Be32(data + at + 12);
    layout.pixels = SheetPixels::CutShort;
    while (at + 12 <= size) {
        const uint64_t length = Be32(data + at);
        const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        at += 12;
        if (length > size - at) return layout;
        at += size_t(length);
        if (end) {
            layout.pixels = SheetPixels::Present;
            break;
        }
    }
    return layout;
}

}  // namespace

SheetFormat SniffSheetFormat(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return SheetFormat::Bmp;
    if (size >= sizeof PNG_SIGNATURE && std::memcmp(data, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0)
        return SheetFormat::Png;
    return SheetFormat::Unknown;
}

SheetLayout ReadSheetLayout(const uint8_t* data, size_t size) {
    switch (SniffSheetFormat(data, size)) {
        case SheetFormat::Bmp:
            return ReadBmp(data, size);
        case SheetFormat::Png:
            return ReadPng(data, size);
        case SheetFormat::Unknown:
            break;
    }
    return SheetLayout{};
}
