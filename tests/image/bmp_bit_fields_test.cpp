// BI_BITFIELDS sheets: every mask width from 1 to 16 bits reaches the full 0 to 255 range,
// 5-6-5 and 5-5-5 sheets keep the values Qt's reader has always given them, and masks the
// decoder cannot read are refused, never drawn black.
#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>
#include <vector>

#include "image/chip_sheet_loader.h"
#include "support/sheet_fixtures.h"

namespace {

// Builds small BMP sheets from channel masks, decodes them and compares the outcome with a
// calculated image, with Qt's own reading or with a refusal. A case passes through MaskedBmp to
// become file bytes and through Load to become a result. MaskedBmp and Reference both take their
// channel values from Level, so the expected image follows the written pixels without either being
// stored.
struct MaskCase {
    const char* name;
    uint16_t bits;
    uint32_t red, green, blue;
    uint32_t infoSize = 40;  // 108: the masks inside a version-4 header
};

// Shifts the mask down to bit 0, which gives a channel's largest value: 0x07E0 moves down 5 bits
// to 0x3F, or 63. The mask must not be zero, because __builtin_ctz(0) is undefined.
uint32_t Max(uint32_t mask) { return mask >> __builtin_ctz(mask); }

// Channel values of pixel x in row y: 0, 1, the middle, one less than full and full.
uint32_t Level(uint32_t mask, int x, int y, int channel) {
    const uint32_t max = Max(mask);
    const uint32_t levels[5] = {0, 1, max / 2, max - 1, max};
    // Five columns take a channel through all five entries in each row. The channel offset gives
    // the three colours different entries in one pixel, and the row offset makes the two rows
    // differ, so swapped channels or flipped rows show up.
    return levels[(x + channel + 2 * y) % 5];
}

// A 5 x 2 sheet whose pixels go through every level of every channel.
QByteArray MaskedBmp(const MaskCase& c) {
    const int bytesPerPixel = c.bits / 8;
    // BMP rows are padded to a multiple of 4 bytes: five 16-bit pixels take 10 bytes, stored as
    // 12.
    const int rowBytes = (5 * bytesPerPixel + 3) / 4 * 4;
    const int masksAt = 14 + 40;
    // The masks sit at byte 54 in both layouts. After a 40-byte header they are 12 extra bytes and
    // pixels start at 66; a 108-byte header already contains them, so pixels start at 122.
    const int pixelsAt = c.infoSize == 40 ? masksAt + 12 : 14 + int(c.infoSize);
    QByteArray bytes = sheetfix::BmpHeaders(5, 2, c.bits, 3, 0, uint32_t(2 * rowBytes));
    bytes.resize(pixelsAt + 2 * rowBytes, '\0');
    auto put32 = [&](int at, uint32_t v) { qToLittleEndian<uint32_t>(v, bytes.data() + at); };
    put32(10, uint32_t(pixelsAt));
    put32(14, c.infoSize);
    put32(masksAt, c.red);
    put32(masksAt + 4, c.green);
    put32(masksAt + 8, c.blue);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint32_t pixel = Level(c.red, x, y, 0) << __builtin_ctz(c.red) |
                                   Level(c.green, x, y, 1) << __builtin_ctz(c.green) |
                                   Level(c.blue, x, y, 2) << __builtin_ctz(c.blue);
            // Rows are stored from the bottom up, so image row 0 goes into the second stored row.
            char* at = bytes.data() + pixelsAt + (1 - y) * rowBytes + x * bytesPerPixel;
            for (int i = 0; i < bytesPerPixel; ++i) at[i] = char(pixel >> (8 * i));
        }
    return bytes;
}

// The reference: v x 255 / m, rounded.
QImage Reference(const MaskCase& c) {
    QImage image(5, 2, QImage::Format_RGB32);
    auto scale = [](uint32_t v, uint32_t mask) {
        // Adding half the divisor rounds to nearest: 6 of 7 gives (1530 + 3) / 7 = 219, where
        // plain division would give 218.
        return int((uint64_t(v) * 255 + Max(mask) / 2) / Max(mask));
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(
                x, y,
                qRgb(scale(Level(c.red, x, y, 0), c.red), scale(Level(c.green, x, y, 1), c.green),
                     scale(Level(c.blue, x, y, 2), c.blue)));
    return image;
}

ChipSheetResult Load(const QByteArray& bytes) {
    return DecodeChipSheet(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           size_t(bytes.size()), ChipSheetFormats::Bmp);
}

TEST(BmpBitFields, EveryWidthReachesTheFullRange) {
    // The 5-bit channels of 6-5-5 must reach 255 here, although the same width stops at 248 in the
    // 5-6-5 and 5-5-5 layouts tested below.
    const std::vector<MaskCase> cases = {
        {"10-10-10", 32, 0x3FF00000, 0x000FFC00, 0x000003FF},
        {"11-11-10", 32, 0xFFE00000, 0x001FFC00, 0x000003FF},
        {"10-10-10 in a version-4 header", 32, 0x3FF00000, 0x000FFC00, 0x000003FF, 108},
        {"16-8-8", 32, 0xFFFF0000, 0x0000FF00, 0x000000FF},
        {"8-8-8", 32, 0x00FF0000, 0x0000FF00, 0x000000FF},
        {"4-4-4", 16, 0x0F00, 0x00F0, 0x000F},
        {"3-3-2", 16, 0x00E0, 0x001C, 0x0003},
        {"1-1-1", 16, 0x0004, 0x0002, 0x0001},
        {"1-bit colours at the top", 16, 0x8000, 0x4000, 0x2000},
        {"6-5-5", 16, 0xFC00, 0x03E0, 0x001F},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ChipSheetResult sheet = Load(MaskedBmp(c));
        ASSERT_TRUE(sheet.ok()) << DescribeChipSheetRefusal(sheet);
        EXPECT_EQ(sheet.image, Reference(c));
    }
}

TEST(BmpBitFields, FiveSixFiveAndFiveFiveFiveKeepQtsValues) {
    const std::vector<MaskCase> cases = {
        {"5-6-5", 16, 0xF800, 0x07E0, 0x001F},
        {"5-5-5", 16, 0x7C00, 0x03E0, 0x001F},
        {"5-6-5 in 32 bits", 32, 0xF800, 0x07E0, 0x001F},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = MaskedBmp(c);
        const ChipSheetResult sheet = Load(bytes);
        ASSERT_TRUE(sheet.ok()) << DescribeChipSheetRefusal(sheet);
        // Qt reads the same bytes to give the expected image, since Reference would ask for 255 at
        // full red.
        const QImage qt = QImage::fromData(bytes, "bmp").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(sheet.image, qt);
        // At x = 4, y = 0 Level picks the last entry for red, so this pins the value to a number
        // that does not depend on Qt.
        EXPECT_EQ(qRed(sheet.image.pixel(4, 0)), 248);  // full red: 31 << 3
    }
}

TEST(BmpBitFields, UnreadableMasksAreRefused) {
    const std::vector<MaskCase> cases = {
        {"overlapping", 16, 0xF800, 0x0FE0, 0x001F},
        {"with a gap", 16, 0xF0F0, 0x0F00, 0x000F},
        {"no red", 16, 0x0000, 0x07E0, 0x001F},
        {"20 bits of red", 32, 0xFFFFF000, 0x00000F00, 0x000000FF},
        {"past a 16-bit pixel", 16, 0x1F0000, 0x07E0, 0x001F},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A zero mask cannot go through MaskedBmp, which counts its trailing zeros, so 0x1 takes
        // its place until the next line writes the real mask at byte 54.
        QByteArray bytes = MaskedBmp({c.name, c.bits, c.red ? c.red : 0x1, c.green, c.blue});
        qToLittleEndian<uint32_t>(c.red, bytes.data() + 54);  // the mask under test
        const ChipSheetResult sheet = Load(bytes);
        EXPECT_EQ(int(sheet.refusal), int(ChipSheetRefusal::Undecodable));
        EXPECT_EQ(DescribeChipSheetRefusal(sheet),
                  "cannot decode the chip bitmap: its colour masks overlap, have gaps, are empty "
                  "or take more than 16 bits");
        EXPECT_TRUE(sheet.image.isNull());
    }
}

}  // namespace
