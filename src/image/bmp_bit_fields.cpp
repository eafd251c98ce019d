/*
 * Turns the rows of a bit-field BMP into an RGB32 image by table lookup. DecodeBitFields has the
 * masks checked, then builds one CChannel per colour, whose table holds the 8-bit result for each
 * channel value, so the pixel loop only shifts, masks and looks up. The check must come first,
 * because the masks set the tables' size and shift.
 */
#include "image/bmp_bit_fields.h"

#include <QIODevice>
#include <cstring>
#include <vector>

#include "core/doc/little_endian.h"
#include "image/sheet_layout.h"

namespace {

constexpr int MAX_CHANNEL_BITS = 16;

int Width(uint32_t mask) { return __builtin_popcount(mask); }

int Shift(uint32_t mask) { return __builtin_ctz(mask); }  // mask is never 0 here

// Shifted down, a single run is all ones from bit 0 and shares no bit with itself plus 1: 0xF800
// gives 31, and 31 & 32 is 0. A mask with a gap, such as 5, gives 5 & 6 = 4.
bool OneRun(uint32_t mask) {
    const uint32_t low = mask >> Shift(mask);
    return (low & (low + 1)) == 0;
}

// The layouts sheets were drawn with before every width reached 255.
bool KeepsShiftedValues(const BmpColourMasks& m) {
    return Width(m.red) == 5 && Width(m.blue) == 5 && (Width(m.green) == 5 || Width(m.green) == 6);
}

struct CChannel {
    int shift = 0;
    uint32_t max = 0;
    std::vector<uint8_t> levels;  // 8-bit value of each channel value

    // Fields are initialised in the order they are declared, so shift must stay ahead of max, and
    // max ahead of levels.
    CChannel(uint32_t mask, bool shifted)
        : shift(Shift(mask)), max(mask >> shift), levels(size_t(max) + 1) {
        for (uint32_t v = 0; v <= max; ++v)
            levels[v] = uint8_t(shifted ? v << (8 - Width(mask)) : (v * 255 + max / 2) / max);
    }
    uint32_t Of(uint32_t pixel) const { return levels[(pixel >> shift) & max]; }
};

}  // namespace

bool ReadableColourMasks(const BmpColourMasks& m, uint32_t bitCount) {
    // Built in 64 bits because a 32-bit one cannot be shifted by 32.
    const uint64_t inside = (uint64_t(1) << bitCount) - 1;
    for (uint32_t mask : {m.red, m.green, m.blue})
        if (mask == 0 || (mask & ~inside) != 0 || !OneRun(mask) || Width(mask) > MAX_CHANNEL_BITS)
            return false;
    return (m.red & m.green) == 0 && (m.red & m.blue) == 0 && (m.green & m.blue) == 0;
}

QImage DecodeBitFields(QIODevice& device, const SheetLayout& layout, uint8_t fill) {
    if (!ReadableColourMasks(layout.masks, layout.bitCount)) return QImage();
    QImage image(int(layout.width), int(layout.height), QImage::Format_RGB32);
    if (image.isNull()) return image;
    std::memset(image.bits(), fill, size_t(image.sizeInBytes()));
    const bool shifted = KeepsShiftedValues(layout.masks);
    const CChannel red(layout.masks.red, shifted), green(layout.masks.green, shifted),
        blue(layout.masks.blue, shifted);
    const size_t step = layout.bitCount / 8;
    // Rows are padded to four bytes: three 16-bit pixels take (48 + 31) / 32 * 4 = 8 bytes.
    const uint64_t rowBytes = (uint64_t(layout.width) * layout.bitCount + 31) / 32 * 4;
    std::vector<uint8_t> row(rowBytes);
    for (int64_t r = 0; r < layout.height; ++r) {
        // The first short row ends the decoding; in a bottom-up sheet the rows left at the fill
        // are the upper ones.
        if (!device.seek(qint64(layout.pixelStart + uint64_t(r) * rowBytes)) ||
            device.read(reinterpret_cast<char*>(row.data()), qint64(rowBytes)) != qint64(rowBytes))
            break;
        const int y = int(layout.topDown ? r : layout.height - 1 - r);
        auto* out = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int64_t x = 0; x < layout.width; ++x) {
            const uint8_t* p = row.data() + size_t(x) * step;
            const uint32_t pixel = step == 2 ? LoadLE16(p) : LoadLE32(p);
            out[x] = 0xFF000000u | red.Of(pixel) << 16 | green.Of(pixel) << 8 | blue.Of(pixel);
        }
    }
    return image;
}
