// Where a BMP's pixels start, as the completeness check and the decoder both see it: a
// bfOffBits that points into the headers, the masks or the colour table is passed over, and
// a file cut short of the pixels that really follow is refused, never drawn from the heap.
#include <gtest/gtest.h>

#include <QtEndian>

#include "image/chip_sheet_loader.h"
#include "support/sheet_fixtures.h"

namespace {

using R = ChipSheetRefusal;

QByteArray WithPixelOffset(QByteArray bytes, uint32_t offset) {
    qToLittleEndian<uint32_t>(offset, bytes.data() + 10);
    return bytes;
}

// 4 colours, so Qt writes 4 bits a pixel after a table of 4 entries: pixels at 70.
QImage FourColours() {
    QImage image(6, 3, QImage::Format_Indexed8);
    image.setColorTable({qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(9, 9, 9)});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) image.setPixel(x, y, uint((x + y) % 4));
    return image;
}

// 32 bits with colour masks after a 40-byte header: pixels at 66.
QByteArray BitfieldsBmp(const QImage& image) {
    QByteArray bytes = sheetfix::BmpHeaders(image.width(), image.height(), 32, 3, 0, 0);
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu}) {
        char le[4];
        qToLittleEndian<uint32_t>(mask, le);
        bytes.append(le, 4);
    }
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x) {
            char le[4];
            qToLittleEndian<uint32_t>(image.pixel(x, y) & 0xFFFFFF, le);
            bytes.append(le, 4);
        }
    return WithPixelOffset(bytes, 66);
}

// A 12-byte header and 24-bit rows: pixels at 26.
QByteArray CoreHeaderBmp(const QImage& image) {
    QByteArray bytes(26, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<uint32_t>(26, bytes.data() + 10);
    qToLittleEndian<uint32_t>(12, bytes.data() + 14);
    qToLittleEndian<uint16_t>(uint16_t(image.width()), bytes.data() + 18);
    qToLittleEndian<uint16_t>(uint16_t(image.height()), bytes.data() + 20);
    qToLittleEndian<uint16_t>(1, bytes.data() + 22);
    qToLittleEndian<uint16_t>(24, bytes.data() + 24);
    for (int y = image.height() - 1; y >= 0; --y) bytes += sheetfix::BgrRow(image, y);
    return bytes;
}

// The RLE8 fixture with its colour 0 stored as 00 01 00 00, which read as codes is an
// end-of-bitmap: a check that walked the codes from bfOffBits = 54 would stop there.
QByteArray Rle8WithCodeLikeTable() {
    QByteArray bytes = sheetfix::Rle8Bmp();
    bytes[54] = '\0';
    bytes[55] = '\x01';
    bytes[56] = '\0';
    return bytes;
}

struct OffsetCase {
    const char* name;
    QByteArray bytes;
    R expected;
    QImage pixels;  // what an accepted sheet holds
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

std::vector<OffsetCase> OffsetCases() {
    const QImage pattern = sheetfix::Pattern(5, 3);  // rows of 15 bytes, padded to 16
    const QByteArray bmp = sheetfix::Encode(pattern, "bmp");
    const QImage indexed = FourColours();
    const QByteArray bmp4 = sheetfix::Encode(indexed, "bmp");
    const QImage indexedRgb = indexed.convertToFormat(QImage::Format_RGB32);
    const QByteArray fields = BitfieldsBmp(pattern);
    const QByteArray core = CoreHeaderBmp(pattern);
    QByteArray gap = bmp;
    gap.insert(54, QByteArray(6, '\x7F'));
    return {
        {"AtTheHeadersEnd", bmp, R::None, pattern},
        {"AtZero", WithPixelOffset(bmp, 0), R::None, pattern},
        {"AtZeroCutShort", WithPixelOffset(bmp, 0).chopped(1), R::CutShort, {}},
        {"InsideTheInfoHeader", WithPixelOffset(bmp, 30), R::None, pattern},
        {"InsideTheInfoHeaderCutShort", WithPixelOffset(bmp, 30).chopped(24), R::CutShort, {}},
        {"PastAGap", WithPixelOffset(gap, 60), R::None, pattern},
        {"PastAGapCutShort", WithPixelOffset(gap, 60).chopped(1), R::CutShort, {}},
        {"PastTheEnd", WithPixelOffset(bmp, uint32_t(bmp.size())), R::CutShort, {}},
        {"Past2GiB", WithPixelOffset(bmp, 0x80000000u), R::CutShort, {}},
        {"TableAtItsEnd", bmp4, R::None, indexedRgb},
        {"InsideTheTable", WithPixelOffset(bmp4, 58), R::None, indexedRgb},
        {"InsideTheTableCutShort", WithPixelOffset(bmp4, 58).chopped(11), R::CutShort, {}},
        {"MasksAtTheirEnd", fields, R::None, pattern},
        {"AtTheMasks", WithPixelOffset(fields, 54), R::None, pattern},
        {"AtTheMasksCutShort", WithPixelOffset(fields, 54).chopped(12), R::CutShort, {}},
        {"CoreHeaderAtItsEnd", core, R::None, pattern},
        {"InsideTheCoreHeaderCutShort", WithPixelOffset(core, 14).chopped(12), R::CutShort, {}},
        {"RunLengthAtTheTable", WithPixelOffset(Rle8WithCodeLikeTable(), 54), R::None,
         [] {
             QImage image = sheetfix::Rle8Image();
             for (int x = 0; x < 4; ++x) image.setPixel(x, 1, qRgb(0, 1, 0));  // colour 0
             return image;
         }()},
        {"RunLengthAtTheTableCutShort",
         WithPixelOffset(Rle8WithCodeLikeTable(), 54).chopped(2),
         R::CutShort,
         {}},
    };
}

class BmpPixelStart : public testing::TestWithParam<OffsetCase> {};

TEST_P(BmpPixelStart, IsWhereTheDecoderReadsThePixels) {
    const OffsetCase& c = GetParam();
    const ChipSheetResult result =
        DecodeChipSheet(reinterpret_cast<const uint8_t*>(c.bytes.constData()),
                        size_t(c.bytes.size()), ChipSheetFormats::Bmp);
    ASSERT_EQ(int(result.refusal), int(c.expected)) << DescribeChipSheetRefusal(result);
    if (c.expected == R::None) {
        EXPECT_EQ(result.image, c.pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, BmpPixelStart, testing::ValuesIn(OffsetCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Run-length codes may end a row or the bitmap early or jump over pixels; those pixels take
// colour 0 of the table on every load instead of whatever the memory held, in rows stored
// from the bottom or from the top.
TEST(RunLengthSheet, SkippedPixelsTakeColourZero) {
    const QByteArray table("\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00", 12);
    const QByteArray codes(
        "\x01\x01\x00\x00"   // first row: one pixel of colour 1, end of row
        "\x00\x02\x02\x00"   // second row: jump two pixels right
        "\x01\x02\x00\x01",  // one pixel of colour 2, end of bitmap
        12);
    for (const bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        const QByteArray bytes =
            sheetfix::BmpHeaders(4, topDown ? -2 : 2, 8, 1, 3, uint32_t(codes.size())) + table +
            codes;
        const ChipSheetResult result =
            DecodeChipSheet(reinterpret_cast<const uint8_t*>(bytes.constData()),
                            size_t(bytes.size()), ChipSheetFormats::Bmp);
        ASSERT_TRUE(result.ok()) << DescribeChipSheetRefusal(result);
        QImage expected(4, 2, QImage::Format_RGB32);
        expected.fill(qRgb(255, 0, 0));
        expected.setPixel(0, topDown ? 0 : 1, qRgb(0, 255, 0));
        expected.setPixel(2, topDown ? 1 : 0, qRgb(0, 0, 255));
        EXPECT_EQ(result.image, expected);
    }
}

}  // namespace
