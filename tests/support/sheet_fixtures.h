#pragma once
// Chip sheet files of every kind the loader must tell apart, made on the spot, with what the
// editor (BMP only) and the command-line tool (BMP or PNG) must make of each.

#include <sys/stat.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "image/chip_sheet_loader.h"

namespace sheetfix {

// Every pixel differs from its neighbours, so a flipped or shifted decode shows.
inline QImage Pattern(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x + 3 * y) * 11 % 256));
    return image;
}

inline QByteArray Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A file header and a 40-byte info header; pixels, colour table and anything else follow.
inline QByteArray BmpHeaders(int32_t w, int32_t h, uint16_t bits, uint32_t compression,
                             uint32_t colours, uint32_t dataSize) {
    QByteArray bytes(54, '\0');
    auto put32 = [&](int at, uint32_t v) { qToLittleEndian<uint32_t>(v, bytes.data() + at); };
    auto put16 = [&](int at, uint16_t v) { qToLittleEndian<uint16_t>(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + colours * 4 + dataSize);
    put32(10, 54 + colours * 4);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    put16(26, 1);
    put16(28, bits);
    put32(30, compression);
    put32(34, dataSize);
    put32(46, colours);
    return bytes;
}

// Row y of the image as a 24-bit BMP stores it: blue, green, red, padded to four bytes.
inline QByteArray BgrRow(const QImage& image, int y) {
    QByteArray row((image.width() * 3 + 3) / 4 * 4, '\0');
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        row[3 * x] = char(qBlue(p));
        row[3 * x + 1] = char(qGreen(p));
        row[3 * x + 2] = char(qRed(p));
    }
    return row;
}

// 24 bits, rows from the top as a negative height declares them.
inline QByteArray TopDownBmp(const QImage& image) {
    const int rowBytes = (image.width() * 3 + 3) / 4 * 4;
    QByteArray bytes =
        BmpHeaders(image.width(), -image.height(), 24, 0, 0, uint32_t(rowBytes * image.height()));
    for (int y = 0; y < image.height(); ++y) bytes += BgrRow(image, y);
    return bytes;
}

// 4 x 2, run-length coded with 8 bits: the bottom row red, the top row green then blue.
inline QByteArray Rle8Bmp() {
    const QByteArray codes(
        "\x04\x00\x00\x00"           // 4 x colour 0, end of row
        "\x02\x01\x02\x02\x00\x01",  // 2 x colour 1, 2 x colour 2, end
        10);
    const QByteArray table("\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\x00", 12);
    return BmpHeaders(4, 2, 8, 1, 3, uint32_t(codes.size())) + table + codes;
}
inline QImage Rle8Image() {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    for (int x = 0; x < 4; ++x) image.setPixel(x, 0, x < 2 ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
    return image;
}

enum class Kind { File, Fifo, Folder, Missing };

struct SheetFixture {
    const char* name;  // also the test's name
    const char* fileName;
    Kind kind;
    QByteArray bytes;
    ChipSheetRefusal editor;  // what a BMP-only load makes of it
    ChipSheetRefusal cli;     // what a BMP-or-PNG load makes of it
    QImage pixels;            // what an accepted load must hold
};

inline std::vector<SheetFixture> SheetFixtures() {
    using R = ChipSheetRefusal;
    const QImage pattern = Pattern(40, 24);
    const QByteArray bmp = Encode(pattern, "bmp");
    const QByteArray png = Encode(pattern, "png");
    return {
        {"BottomUpBmp", "chips.bmp", Kind::File, bmp, R::None, R::None, pattern},
        {"TopDownBmp", "topdown.bmp", Kind::File, TopDownBmp(pattern), R::None, R::None, pattern},
        {"RunLengthBmp", "rle.bmp", Kind::File, Rle8Bmp(), R::None, R::None, Rle8Image()},
        {"WidestBmp", "widest.bmp", Kind::File, Encode(Pattern(16384, 1), "bmp"), R::None, R::None,
         Pattern(16384, 1)},
        {"CutShortBmp", "short.bmp", Kind::File, bmp.chopped(7), R::CutShort, R::CutShort, {}},
        {"CutShortRunLengthBmp",
         "rle-short.bmp",
         Kind::File,
         Rle8Bmp().chopped(3),
         R::CutShort,
         R::CutShort,
         {}},
        {"HeaderOnlyBmp", "header.bmp", Kind::File, bmp.left(30), R::CutShort, R::CutShort, {}},
        {"Png", "chips.png", Kind::File, png, R::WrongFormat, R::None, pattern},
        // The bytes decide, not the name.
        {"PngNamedBmp", "png.bmp", Kind::File, png, R::WrongFormat, R::None, pattern},
        {"CutShortPng", "short.png", Kind::File, png.chopped(20), R::WrongFormat, R::CutShort, {}},
        {"TooWide",
         "wide.bmp",
         Kind::File,
         BmpHeaders(16385, 1, 24, 0, 0, 0),
         R::TooLarge,
         R::TooLarge,
         {}},
        {"TooManyPixels",
         "huge.bmp",
         Kind::File,
         BmpHeaders(8193, 8193, 24, 0, 0, 0),
         R::TooLarge,
         R::TooLarge,
         {}},
        {"NoPixels",
         "zero.bmp",
         Kind::File,
         BmpHeaders(0, 5, 24, 0, 0, 0),
         R::Undecodable,
         R::Undecodable,
         {}},
        {"Text",
         "text.bmp",
         Kind::File,
         QByteArray("not a bitmap at all"),
         R::WrongFormat,
         R::WrongFormat,
         {}},
        {"Empty", "empty.bmp", Kind::File, QByteArray(), R::WrongFormat, R::WrongFormat, {}},
        {"Fifo", "fifo.bmp", Kind::Fifo, {}, R::NotRegularFile, R::NotRegularFile, {}},
        {"Folder", "folder.bmp", Kind::Folder, {}, R::Folder, R::Folder, {}},
        {"Missing", "missing.bmp", Kind::Missing, {}, R::CannotOpen, R::CannotOpen, {}},
    };
}

inline void PrintTo(const SheetFixture& fixture, std::ostream* os) { *os << fixture.name; }

// Makes the fixture in `dir` and returns its path.
inline std::string MakeSheetFixture(const SheetFixture& fixture, const std::string& dir) {
    const std::string path = dir + "/" + fixture.fileName;
    switch (fixture.kind) {
        case Kind::File:
            std::ofstream(path, std::ios::binary)
                .write(fixture.bytes.constData(), std::streamsize(fixture.bytes.size()));
            break;
        case Kind::Fifo:
            ::mkfifo(path.c_str(), 0600);
            break;
        case Kind::Folder:
            std::filesystem::create_directory(path);
            break;
        case Kind::Missing:
            break;
    }
    return path;
}

}  // namespace sheetfix
