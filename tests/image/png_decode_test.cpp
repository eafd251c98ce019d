// PNG sheets go through libpng with the loader's own error handling; every kind of PNG gives
// the pixels Qt's reader gives.
#include "image/png_decode.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <string>
#include <vector>

#include "support/sheet_fixtures.h"

namespace {

// Encodes images of several pixel formats as PNG, then decodes the same bytes with DecodePng and
// with Qt and compares the pixels. The expected values come from Qt's reading of the file, not
// from the source image, so a kind may lose detail when it is encoded.
struct PngKind {
    const char* name;
    QImage image;
};

QImage Converted(QImage::Format format, bool linear = false) {
    QImage image = sheetfix::Pattern(37, 11);
    // A width of 37 keeps these products within a byte: at x = 36, x * 7 is 252.
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, qRgba(x * 7, 255 - x * 7, x * 3, x * 6));  // some alpha
    image = image.convertToFormat(QImage::Format_ARGB32).convertToFormat(format);
    // Setting the colour space only labels the image; its pixel values stay as they are.
    if (linear) image.setColorSpace(QColorSpace::SRgbLinear);
    return image;
}

QImage Palette() {
    QImage image(9, 5, QImage::Format_Indexed8);
    image.setColorTable({qRgba(200, 10, 0, 0), qRgb(0, 200, 30), qRgba(5, 6, 200, 128)});
    // The index cycles through the transparent, opaque and half-transparent entries and must stay
    // below 3, the size of the table.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x) image.setPixel(x, y, uint((x + 2 * y) % 3));
    return image;
}

std::vector<PngKind> Kinds() {
    QImage mono(19, 3, QImage::Format_Mono);
    // A new QImage holds uninitialised memory, so it is cleared before single pixels are set.
    mono.fill(0);
    for (int x = 0; x < 19; x += 3) mono.setPixel(x, 1, 1);
    return {{"Rgb", Converted(QImage::Format_RGB32)},
            {"Argb", Converted(QImage::Format_ARGB32)},
            {"Rgb16", Converted(QImage::Format_RGBX64)},
            {"Rgba16", Converted(QImage::Format_RGBA64)},
            {"Gray", Converted(QImage::Format_Grayscale8)},
            {"Gray16", Converted(QImage::Format_Grayscale16)},
            {"Mono", mono},
            {"PaletteWithAlpha", Palette()},
            {"LinearColourSpace", Converted(QImage::Format_RGB32, true)}};
}

TEST(PngDecode, GivesQtsPixelsForEveryKind) {
    for (const PngKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const QByteArray png = sheetfix::Encode(kind.image, "png");
        ASSERT_FALSE(png.isEmpty());
        std::string error;
        const QImage ours =
            DecodePng(reinterpret_cast<const uint8_t*>(png.constData()), size_t(png.size()), error);
        ASSERT_FALSE(ours.isNull()) << error;
        EXPECT_EQ(ours.format(), QImage::Format_RGB32);
        const QImage qt = QImage::fromData(png, "png").convertToFormat(QImage::Format_RGB32);
        // Checked before the loop, which uses Qt's dimensions to index both images.
        ASSERT_EQ(ours.size(), qt.size());
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x)
                ASSERT_EQ(ours.pixel(x, y), qt.pixel(x, y)) << x << "," << y;
    }
}

}  // namespace
