// A copy of a memory surface onto a window painter comes out as QPainter's drawImage would
// draw it, whether written straight into the window's image or left to the painter, and never
// reaches past what the paint may change.
#include "platform/window_copy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>

namespace {

constexpr QRgb BEHIND = 0xFF20C040u;  // the window around the copying widget

QImage Surface(int width, int height) {
    QImage surface(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) surface.setPixel(x, y, qRgb(x * 7, y * 5, (x ^ y) & 255));
    return surface;
}

struct PainterCase {
    const char* name;
    QImage::Format target;
    std::function<void(QPainter&)> setUp;
    bool direct;  // whether the copy may go straight into the image
};

// On a plain image there is no system clip, so only the painter can tell where it may draw;
// these all go to drawImage and must look exactly like it.
TEST(CopyToWindow, MatchesDrawImageForAnyPainter) {
    const QImage surface = Surface(120, 90);
    const QRect part(10, 5, 100, 70);
    const std::vector<PainterCase> cases = {
        {"Plain", QImage::Format_RGB32, [](QPainter&) {}, false},
        {"Premultiplied", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, false},
        {"Moved", QImage::Format_RGB32, [](QPainter& p) { p.translate(7, -3); }, false},
        {"Scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 2); }, false},
        {"Clipped", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(30, 20, 40, 30); },
         false},
        {"HalfOpaque", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }, false},
        {"Multiplied", QImage::Format_RGB32,
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }, false},
        {"SixteenBit", QImage::Format_RGB16, [](QPainter&) {}, false},
    };
    for (const PainterCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected(140, 100, c.target), actual(140, 100, c.target);
        expected.fill(BEHIND);
        actual.fill(BEHIND);
        {
            QPainter painter(&expected);
            c.setUp(painter);
            painter.drawImage(part.topLeft(), surface, part);
        }
        {
            QPainter painter(&actual);
            c.setUp(painter);
            EXPECT_EQ(CWindowPixels(painter, surface).IsWritable(), c.direct);
            CopyToWindow(painter, surface, part);
        }
        EXPECT_EQ(actual, expected);
    }
}

// A widget placed inside its window that paints by copying its surface.
class CCopyingWidget : public QWidget {
public:
    explicit CCopyingWidget(QWidget* parent) : QWidget(parent), surface(Surface(300, 200)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QImage surface;
    bool wasWritable = false;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        wasWritable = CWindowPixels(painter, surface).IsWritable();
        CopyToWindow(painter, surface, event->rect());
    }
};

QImage WindowPixels(QWidget& window) {
    QApplication::processEvents();
    return window.windowHandle()
        ->screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Written straight into the window's image: at the widget's place, only inside the region
// being repainted, and nothing of the window around it.
TEST(CopyToWindow, WritesOnlyTheRepaintedRegionAtTheWidgetsPlace) {
    QWidget window;
    window.resize(360, 260);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgb(BEHIND));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    CCopyingWidget widget(&window);
    widget.setGeometry(23, 17, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto expectShows = [&](const QImage& shot, const QImage& surface, const QRegion& copied) {
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QPoint at = QPoint(x, y) - widget.pos();
                const QRgb want = copied.contains(at) ? surface.pixel(at) : BEHIND;
                ASSERT_EQ(shot.pixel(x, y), want) << "window pixel " << x << "," << y;
            }
    };
    const QImage first = widget.surface;
    expectShows(WindowPixels(window), first, QRegion(widget.rect()));
    EXPECT_TRUE(widget.wasWritable);

    // Two apart: the rows between them, though inside the event's bounding rectangle, keep
    // what the first paint showed.
    widget.surface.fill(qRgb(250, 250, 10));
    const QRegion again = QRegion(10, 10, 120, 40) + QRegion(150, 120, 100, 60);
    widget.repaint(again);
    const QImage shot = WindowPixels(window);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const QPoint at(x, y);
            const QRgb want = again.contains(at) ? widget.surface.pixel(at) : first.pixel(at);
            ASSERT_EQ(shot.pixel(at + widget.pos()), want) << "widget pixel " << x << "," << y;
        }
}

}  // namespace
