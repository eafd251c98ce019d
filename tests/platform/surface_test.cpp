// Chip bitmaps: a .bmp decodes at its own size; anything else leaves the surface as it was.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>

namespace {

// The headers of a 24-bit bitmap of the declared size, followed by only a few pixel bytes.
QByteArray BitmapHeader(int32_t width, int32_t height) {
    QByteArray bytes(54, '\0');
    auto put32 = [&bytes](int at, uint32_t v) { qToLittleEndian<uint32_t>(v, bytes.data() + at); };
    auto put16 = [&bytes](int at, uint16_t v) { qToLittleEndian<uint16_t>(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + 16);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));
    put16(26, 1);
    put16(28, 24);
    return bytes + QByteArray(16, '\x7f');
}

class SurfaceTest : public ::testing::Test {
protected:
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray Encode(const QImage& image, const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, format));
        return bytes;
    }

    QTemporaryDir dir;
};

TEST_F(SurfaceTest, BitmapLoadsAtItsOwnSizeWithItsPixels) {
    QImage image(37, 5, QImage::Format_RGB888);  // odd width: rows are padded in the file
    image.fill(QColor(10, 20, 30));
    image.setPixelColor(36, 4, QColor(200, 100, 50));
    CMemorySurface surface;
    ASSERT_TRUE(surface.LoadBitmapFile(Write("chips.bmp", Encode(image, "bmp"))));

    EXPECT_EQ(surface.Width(), 37);
    EXPECT_EQ(surface.Height(), 5);
    EXPECT_EQ(surface.Image().format(), QImage::Format_RGB32);
    const PixelBuffer buffer = surface.Buffer();
    ASSERT_FALSE(buffer.IsNull());
    EXPECT_EQ(buffer.width, 37);
    EXPECT_EQ(buffer.stride, surface.Image().bytesPerLine() / 4);
    EXPECT_EQ(buffer.bits[4 * buffer.stride + 36] & 0xFFFFFF, 0xC86432u);
    EXPECT_EQ(buffer.bits[0] & 0xFFFFFF, 0x0A141Eu);
}

TEST_F(SurfaceTest, UnreadableFilesLeaveTheSurfaceAsItWas) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"garbage.bmp", QByteArray("this is no bitmap at all, just some text")},
        {"empty.bmp", QByteArray()},
        {"truncated.bmp", Encode(image, "bmp").left(60)},
        {"png-inside.bmp", Encode(image, "png")},
        {"too-wide.bmp", BitmapHeader(16385, 1)},
        {"too-large.bmp", BitmapHeader(16000, 16000)},
        {"negative.bmp", BitmapHeader(-5, 5)},
        {"zero.bmp", BitmapHeader(0, 0)},
    };
    for (const auto& c : cases) {
        CMemorySurface surface;
        surface.Create(3, 2);
        surface.Image().setPixel(1, 1, 0xFF123456u);
        EXPECT_FALSE(surface.LoadBitmapFile(Write(c.name, c.bytes))) << c.name;
        EXPECT_EQ(surface.Width(), 3) << c.name;
        EXPECT_EQ(surface.Image().pixel(1, 1), 0xFF123456u) << c.name;
        EXPECT_EQ(surface.Image().pixel(0, 0), 0xFF000000u) << c.name;
    }
    CMemorySurface surface;
    EXPECT_FALSE(surface.LoadBitmapFile(dir.filePath("missing.bmp")));
    EXPECT_TRUE(surface.IsNull());
    EXPECT_TRUE(surface.Buffer().IsNull());
}

TEST(LazySurface, EachPrepareBlackensOnlyWhatItNewlyReaches) {
    constexpr uint32_t UNWRITTEN = 0x00123456u;  // stands for memory no one has written yet
    constexpr uint32_t DRAWN = 0xFF00FF00u;
    CMemorySurface surface;
    surface.CreateBlackLazily(8, 6);
    PixelBuffer pixels = surface.Buffer();
    for (int y = 0; y < 6; ++y) std::fill_n(pixels.bits + y * pixels.stride, 8, UNWRITTEN);
    surface.PrepareArea(QSize(3, 2));
    pixels.bits[pixels.stride + 1] = DRAWN;
    surface.PrepareArea(QSize(5, 4));    // grows both ways
    surface.PrepareArea(QSize(2, 5));    // narrower: only the new row
    surface.PrepareArea(QSize(100, 1));  // wider than the surface
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint32_t expected = x == 1 && y == 1 ? DRAWN : (y < 5 ? PIXEL_BLACK : UNWRITTEN);
            EXPECT_EQ(pixels.bits[y * pixels.stride + x], expected) << x << "," << y;
        }
}

}  // namespace
