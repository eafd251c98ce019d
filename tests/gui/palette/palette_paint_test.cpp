/*
 * Renders the palette to an image and compares pixels: the loaded bitmap at its own scale, black
 * wherever it doesn't reach, and a red frame around the selected chips. The selection is written
 * straight into the document before rendering, and the paint picks it up from there.
 */
#include "palette_fixture.h"

namespace {

const QRgb RED = qRgb(255, 10, 10);
const QRgb BLACK = qRgb(0, 0, 0);

// Converted to RGB32 so that pixel() gives opaque values that can be compared with qRgb.
QImage Rendered(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// True on the one-pixel outline of r. The contains() test is needed because the edge lines would
// otherwise run on past the corners.
bool OnBorder(const QRect& r, int x, int y) {
    return r.contains(x, y) && (x == r.left() || x == r.right() || y == r.top() || y == r.bottom());
}

TEST_F(PaletteTest, BeforeAnyLoadBlackWithRedFrameOnOutermostPixelsOfSelection) {
    doc->m_chipSelLeft = 1;
    doc->m_chipSelTop = 2;
    doc->m_chipSelRight = 3;
    doc->m_chipSelBottom = 2;
    // Built from two corner points, both included: columns 1 to 3 cover x 16 to 63, row 2 covers y
    // 32 to 47.
    const QRect outer(QPoint(16, 32), QPoint(63, 47));  // (16, 32)-(64, 48), exclusive

    const QImage image = Rendered(wnd);
    ASSERT_EQ(image.size(), wnd->size());
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = OnBorder(outer, x, y) ? RED : BLACK;
            // Counts each wrong pixel but reports only the first five, so a broken paint doesn't
            // flood the log.
            if (image.pixel(x, y) != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
        }
    }
    EXPECT_EQ(wrong, 0);
    // The frame goes to the window only.
    EXPECT_EQ(wnd->m_chipSurface.Image().pixel(16, 32), BLACK);
    EXPECT_EQ(wnd->m_chipSurface.Image().pixel(63, 47), BLACK);
}

TEST_F(PaletteTest, ShowsTheBitmapPixelForPixelAndBlackBeyondIt) {
    // At 40 pixels wide the bitmap ends inside column 2, so the frame lies partly over it and
    // partly over black.
    wnd->LoadChipBitmap(WriteBitmap("small.bmp", 40, 24));
    doc->m_chipSelLeft = doc->m_chipSelRight = 2;  // frame at x 32..47, y 0..15

    const QImage image = Rendered(wnd);
    EXPECT_EQ(image.pixel(5, 7), PatternPixel(5, 7));
    EXPECT_EQ(image.pixel(39, 23), PatternPixel(39, 23));
    EXPECT_EQ(image.pixel(33, 1), PatternPixel(33, 1));  // inside the frame
    EXPECT_EQ(image.pixel(32, 5), RED);
    EXPECT_EQ(image.pixel(47, 15), RED);
    EXPECT_EQ(image.pixel(40, 0), RED);  // the frame runs on over black
    EXPECT_EQ(image.pixel(47, 5), RED);
    EXPECT_EQ(image.pixel(45, 5), BLACK);
    EXPECT_EQ(image.pixel(5, 24), BLACK);
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), BLACK);
}

TEST_F(PaletteTest, SelectionFarBeyondTheBitmapDrawsNoFrameOnIt) {
    // Puts the frame at 40000 * 1000 = 40,000,000 pixels, far beyond 16-bit coordinates, where a
    // wrapped value could land back in the window.
    doc->m_chipSelLeft = doc->m_chipSelRight = 40000;
    doc->m_chipSelTop = doc->m_chipSelBottom = 40000;
    doc->m_chipWidth = doc->m_chipHeight = 1000;
    const QImage image = Rendered(wnd);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), BLACK) << x << "," << y;
}

}  // namespace
