// Selection frames at screen scales 1, 1.5 and 2: every edge equally thick, on the device
// pixels that show the rectangle's outermost pixels, with one pattern throughout.
#include "platform/window_frame.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

namespace {

constexpr QRgb RED = 0xFFFF0A0A;

// A logical picture whose every pixel has its own colour, as the view's back buffer.
QImage Underlay(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x, y, 200));
    return image;
}

// A window's pixels at scale s with the underlay drawn on them, as a paint puts it there.
QImage Window(const QImage& underlay, qreal s) {
    QImage window(qCeil(underlay.width() * s), qCeil(underlay.height() * s), QImage::Format_RGB32);
    window.setDevicePixelRatio(s);
    window.fill(Qt::black);
    QPainter painter(&window);
    painter.drawImage(QPoint(0, 0), underlay);
    return window;
}

// Qt's pattern as a screen at scale 1 shows it.
QImage PatternTile(const QBrush& brush) {
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::black);
    QPainter painter(&tile);
    painter.fillRect(tile.rect(), brush);
    return tile;
}

struct FrameCase {
    const char* name;
    qreal scale;
    Qt::BrushStyle style;
    QRect rect;
};

TEST(WindowFrame, EveryEdgeHasOneThicknessAndOnePatternAtEveryScale) {
    const QRect odd(3, 5, 29, 23);  // odd edges: half-pixel positions at scale 1.5
    const QRect even(8, 4, 32, 16);
    const FrameCase cases[] = {
        {"hatch at 1", 1.0, Qt::DiagCrossPattern, odd},
        {"hatch at 1.5", 1.5, Qt::DiagCrossPattern, odd},
        {"hatch at 1.5, even", 1.5, Qt::DiagCrossPattern, even},
        {"hatch at 2", 2.0, Qt::DiagCrossPattern, odd},
        {"solid at 1.5", 1.5, Qt::SolidPattern, odd},
        {"solid at 2", 2.0, Qt::SolidPattern, even},
    };
    const QImage underlay = Underlay(QSize(48, 36));
    for (const FrameCase& c : cases) {
        const QBrush brush(QColor(RED), c.style);
        const QImage plain = Window(underlay, c.scale);
        QImage framed = plain;
        {
            QPainter painter(&framed);
            DrawWindowFrame(painter, c.rect, brush);
        }
        // The device pixels that show the rectangle's outermost logical pixels.
        int left = framed.width(), right = -1, top = framed.height(), bottom = -1;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb shown = plain.pixel(x, y);
                if (qRed(shown) == c.rect.left()) left = std::min(left, x);
                if (qRed(shown) == c.rect.right()) right = std::max(right, x);
                if (qGreen(shown) == c.rect.top()) top = std::min(top, y);
                if (qGreen(shown) == c.rect.bottom()) bottom = std::max(bottom, y);
            }
        const int k = qRound(c.scale);
        const QRect outer(QPoint(left, top), QPoint(right, bottom));
        const QRect inner = outer.adjusted(k, k, -k, -k);
        const QImage tile = PatternTile(brush);
        std::string wrong;
        for (int y = 0; y < framed.height() && wrong.empty(); ++y)
            for (int x = 0; x < framed.width(); ++x) {
                const bool onFrame = outer.contains(x, y) && !inner.contains(x, y);
                const bool lit = onFrame && tile.pixel(x % 8, y % 8) == RED;
                if (framed.pixel(x, y) != (lit ? RED : plain.pixel(x, y))) {
                    wrong = std::to_string(x) + "," + std::to_string(y);
                    break;
                }
            }
        EXPECT_EQ(wrong, "") << c.name;
    }
}

// At scale 1 the frame is what a one-pixel fill of each edge with the brush gives.
TEST(WindowFrame, AtScaleOneIsAFillOfEachEdge) {
    const QRect rect(3, 5, 29, 23);
    const QBrush brush(QColor(RED), Qt::DiagCrossPattern);
    const QImage underlay = Underlay(QSize(48, 36));
    QImage framed = Window(underlay, 1.0);
    QImage filled = framed;
    {
        QPainter painter(&framed);
        DrawWindowFrame(painter, rect, brush);
    }
    {
        QPainter painter(&filled);
        const int l = rect.left(), t = rect.top(), w = rect.width(), h = rect.height();
        painter.fillRect(QRect(l, t, w, 1), brush);
        painter.fillRect(QRect(l, t + h - 1, w, 1), brush);
        painter.fillRect(QRect(l, t, 1, h), brush);
        painter.fillRect(QRect(l + w - 1, t, 1, h), brush);
    }
    EXPECT_EQ(framed, filled);
}

// A repaint of the area takes in every device pixel the frame draws.
TEST(WindowFrame, ItsAreaHoldsEveryPixelItDraws) {
    const QImage underlay(QSize(48, 36), QImage::Format_RGB32);
    for (const qreal s : {1.0, 1.5, 2.0}) {
        for (const QRect& rect : {QRect(3, 5, 29, 23), QRect(8, 4, 32, 16), QRect(1, 1, 2, 3)}) {
            QImage framed(qCeil(48 * s), qCeil(36 * s), QImage::Format_RGB32);
            framed.setDevicePixelRatio(s);
            framed.fill(Qt::black);
            {
                QPainter painter(&framed);
                DrawWindowFrame(painter, rect, QBrush(QColor(RED)));
            }
            const QRegion area = WindowFrameArea(rect, s);
            for (int y = 0; y < framed.height(); ++y)
                for (int x = 0; x < framed.width(); ++x) {
                    if (framed.pixel(x, y) != RED) continue;
                    // The logical pixels this device pixel lies in, rounded out as a repaint is.
                    const QRect logical(QPoint(int(x / s), int(y / s)),
                                        QPoint(int((x + 1) / s - 1e-9), int((y + 1) / s - 1e-9)));
                    ASSERT_TRUE(area.intersects(logical)) << s << " at " << x << "," << y;
                }
            if (s == 1.0) {
                EXPECT_EQ(area, QRegion(rect) - QRegion(rect.adjusted(1, 1, -1, -1)));
            }
        }
    }
}

}  // namespace
