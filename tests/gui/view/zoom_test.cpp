// The view at other zoom levels: the pointer's cell, what the window shows against a drawing
// of the map scaled by hand, Ctrl + wheel about the pointer, and scrolling that paints only
// what it uncovers.
#include <QPaintEvent>
#include <QWheelEvent>
#include <cmath>
#include <vector>

#include "core/view/zoomed_layer.h"
#include "gui/view/view_fixture.h"

namespace {

constexpr int LEVEL_1_16 = 0, LEVEL_1_2 = 3, LEVEL_2 = 5, LEVEL_3 = 6;
constexpr QRgb SELECTION_RED = 0xFF0A0A;

class ZoomTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view->resize(640, 480);
        QApplication::processEvents();
    }

    // A map of W x H cells of varied values.
    void FillMap(uint32_t w, uint32_t h) {
        doc->m_mapWidth = w;
        doc->m_mapHeight = h;
        for (uint32_t x = 0; x <= w; ++x)
            for (uint32_t y = 0; y <= h; ++y) doc->SetCell(x, y, uint16_t((x * 7 + y * 3) % 64));
        view->OnInitialUpdate();
        view->InvalidateAll(true);
    }

    // A sheet whose pixels vary inside every chip, so an average differs from any one pixel.
    void LoadVariedSheet() {
        QImage sheet(128, 128, QImage::Format_RGB32);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                sheet.setPixel(x, y, qRgb((x * 37) & 255, (y * 53) & 255, (x * y) & 255));
        const QString path = dir.path() + QStringLiteral("/varied.bmp");
        ASSERT_TRUE(sheet.save(path, "BMP"));
        view->LoadChipBitmap(path);
    }

    void WheelAt(const QPointF& at, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(at, Viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &wheel);
    }

    QPoint CellUnder(const QPoint& windowPixel) const {
        const QPoint map = view->WindowToMap(windowPixel);
        return QPoint(map.x() / int(doc->m_chipWidth), map.y() / int(doc->m_chipHeight));
    }
};

void Send(QWidget* target, QEvent::Type type, const QPointF& at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The window position of the centre of the last device pixel that shows the screen pixels
// [from, to) on a screen of that scale, and of the first one after them.
qreal LastDevicePixel(int64_t to, qreal scale) {
    const qreal last = std::ceil(to * scale - 0.5) - 1;
    return (last + 0.5) / scale;
}
qreal NextDevicePixel(int64_t to, qreal scale) {
    return (std::ceil(to * scale - 0.5) + 0.5) / scale;
}

TEST_F(ZoomTest, AtEveryLevelAndScaleTheLastDevicePixelOfACellIsThatCell) {
    FillMap(60, 60);
    view->OnCommand(ID_TOOL_SELECT);
    for (int level = 0; level < ZOOM_LEVEL_COUNT; ++level) {
        view->SetZoom(level, QPointF(0, 0));
        ASSERT_EQ(view->ScrollOrigin(), QPoint(0, 0));
        const ZoomLevel z = view->Zoom();
        for (const qreal scale : {1.0, 1.5, 2.0})
            for (const int cell : {0, 1, 2}) {
                SCOPED_TRACE(testing::Message() << "level " << z.up << "/" << z.down << ", scale "
                                                << scale << ", cell " << cell);
                const int64_t end = ScreenEnd((cell + 1) * 16, z);
                const qreal last = LastDevicePixel(end, scale);
                Send(Viewport(), QEvent::MouseButtonPress, QPointF(last, last), Qt::LeftButton,
                     Qt::LeftButton);
                EXPECT_EQ(QPoint(doc->m_selStartX, doc->m_selStartY), QPoint(cell, cell));
                Send(Viewport(), QEvent::MouseButtonRelease, QPointF(last, last), Qt::LeftButton,
                     Qt::NoButton);
                const qreal next = NextDevicePixel(end, scale);
                Send(Viewport(), QEvent::MouseButtonPress, QPointF(next, next), Qt::LeftButton,
                     Qt::LeftButton);
                EXPECT_EQ(QPoint(doc->m_selStartX, doc->m_selStartY), QPoint(cell + 1, cell + 1));
                Send(Viewport(), QEvent::MouseButtonRelease, QPointF(next, next), Qt::LeftButton,
                     Qt::NoButton);
            }
    }
}

struct ScaledCase {
    const char* name;
    int level;
    QPoint scroll;  // screen pixels of the zoomed map
};
void PrintTo(const ScaledCase& c, std::ostream* os) { *os << c.name; }

class ZoomedPixels : public ZoomTest, public testing::WithParamInterface<ScaledCase> {
protected:
    // The map one to one, as the sheet's pixels put it, black beyond the walk range.
    QImage OneToOne() const {
        const int cw = 16, w = int(doc->m_mapWidth + 1), h = int(doc->m_mapHeight + 1);
        QImage map(w * cw, h * cw, QImage::Format_RGB32);
        const QImage& sheet = view->m_chipSurface.Image();
        for (int my = 0; my < map.height(); ++my)
            for (int mx = 0; mx < map.width(); ++mx) {
                const uint16_t v = doc->Cell(uint32_t(mx / cw), uint32_t(my / cw));
                map.setPixel(mx, my, sheet.pixel(v % 8 * cw + mx % cw, v / 8 * cw + my % cw));
            }
        return map;
    }
    // Screen pixel (sx, sy): zoomed in the map pixel repeated, zoomed out the rounded average.
    static QRgb Scaled(const QImage& map, int sx, int sy, ZoomLevel z) {
        const auto at = [&](int x, int y) {
            return map.rect().contains(x, y) ? Rgb(map.pixel(x, y)) : 0;
        };
        if (z.down == 1) return at(sx / z.up, sy / z.up);
        int r = 0, g = 0, b = 0;
        const int n = z.down * z.down;
        for (int y = sy * z.down; y < (sy + 1) * z.down; ++y)
            for (int x = sx * z.down; x < (sx + 1) * z.down; ++x) {
                r += qRed(at(x, y));
                g += qGreen(at(x, y));
                b += qBlue(at(x, y));
            }
        return qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n) & 0xFFFFFF;
    }
};

// The grid on the first screen pixel of every cell but the first; the selection frame along
// the inside of its cells' screen rectangle, its hatch letting the map show between.
TEST_P(ZoomedPixels, TheWindowShowsTheMapScaledWithTheGridAndTheFrame) {
    const ScaledCase& c = GetParam();
    LoadVariedSheet();
    FillMap(90, 80);
    view->OnCommand(ID_VIEW_GRID);
    view->OnCommand(ID_TOOL_SELECT);
    doc->m_selStartX = 3;
    doc->m_selStartY = 2;
    doc->m_selEndX = 7;
    doc->m_selEndY = 5;
    view->SetZoom(c.level, QPointF(0, 0));
    ScrollTo(c.scroll.x(), c.scroll.y());
    const ZoomLevel z = view->Zoom();
    const QImage map = OneToOne();
    const QImage shot = Shot();
    const bool grid = GridShows(*doc, z);
    const QRect frame(
        QPoint(int(ScreenOf(3 * 16, z)), int(ScreenOf(2 * 16, z))) - c.scroll,
        QPoint(int(ScreenEnd(8 * 16, z)), int(ScreenEnd(6 * 16, z))) - c.scroll - QPoint(1, 1));
    const QRegion frameEdges = QRegion(frame) - QRegion(frame.adjusted(1, 1, -1, -1));
    const int64_t mapEndX = ScreenEnd(91 * 16, z), mapEndY = ScreenEnd(81 * 16, z);
    int wrong = 0, red = 0;
    for (int y = 0; y < shot.height() && wrong < 5; ++y)
        for (int x = 0; x < shot.width() && wrong < 5; ++x) {
            const int sx = x + c.scroll.x(), sy = y + c.scroll.y();
            QRgb expected = Scaled(map, sx, sy, z);
            const bool onMap = sx < mapEndX && sy < mapEndY;
            const bool gridLine =
                (MapOf(sx, z) % 16 == 0 && ScreenOf(MapOf(sx, z), z) == sx && sx > 0) ||
                (MapOf(sy, z) % 16 == 0 && ScreenOf(MapOf(sy, z), z) == sy && sy > 0);
            if (grid && onMap && gridLine) expected = GRID_COLOUR & 0xFFFFFF;
            const QRgb got = Rgb(shot.pixel(x, y));
            if (frameEdges.contains(QPoint(x, y)) && got == SELECTION_RED) {
                ++red;
                continue;
            }
            if (got != expected) {
                ADD_FAILURE() << "window pixel " << x << ", " << y << ": " << std::hex << got
                              << " for " << expected;
                ++wrong;
            }
        }
    // The hatch is on the frame: every other device pixel or so of it is red.
    EXPECT_GT(red, (frame.width() + frame.height()) / 3);
}

INSTANTIATE_TEST_SUITE_P(Levels, ZoomedPixels,
                         testing::Values(ScaledCase{"OneSixteenth", LEVEL_1_16, {0, 0}},
                                         ScaledCase{"Half", LEVEL_1_2, {5, 3}},
                                         ScaledCase{"Double", LEVEL_2, {37, 21}},
                                         ScaledCase{"Triple", LEVEL_3, {50, 7}}),
                         [](const testing::TestParamInfo<ScaledCase>& info) {
                             return info.param.name;
                         });

TEST_F(ZoomTest, CtrlWheelZoomsANotchALevelAboutThePointer) {
    FillMap(300, 300);
    ScrollTo(1000, 900);
    const QPoint pointer(211, 157);
    const QPoint cell = CellUnder(pointer);
    struct Turn {
        int delta;
        int level;  // after the turn
    };
    // A notch in, two half notches in, a notch and a half out (half of it kept), half out.
    const Turn turns[] = {{120, ACTUAL_ZOOM + 1},  {60, ACTUAL_ZOOM + 1}, {60, ACTUAL_ZOOM + 2},
                          {-180, ACTUAL_ZOOM + 1}, {-60, ACTUAL_ZOOM},    {-240, ACTUAL_ZOOM - 2}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.delta);
        WheelAt(QPointF(pointer) + QPointF(0.5, 0.5), t.delta, Qt::ControlModifier);
        EXPECT_EQ(view->ZoomIndex(), t.level);
        EXPECT_EQ(CellUnder(pointer), cell);
    }
    // Without Ctrl the wheel scrolls and leaves the level.
    const QPoint before = view->ScrollOrigin();
    view->SetZoom(ACTUAL_ZOOM, QPointF(0, 0));
    const QPoint at = view->ScrollOrigin();
    WheelAt(QPointF(pointer), -120, Qt::NoModifier);
    EXPECT_EQ(view->ZoomIndex(), ACTUAL_ZOOM);
    EXPECT_EQ(view->ScrollOrigin(), at + QPoint(0, 48)) << before.x();
}

TEST_F(ZoomTest, TheKeysZoomAboutTheCentreAndFitShowsTheWholeMap) {
    FillMap(300, 300);
    ScrollTo(2000, 1500);
    const QPoint centre(view->viewport()->width() / 2, view->viewport()->height() / 2);
    const QPoint cell = CellUnder(centre);
    view->OnCommand(ID_VIEW_ZOOM_IN);
    EXPECT_EQ(view->ZoomIndex(), ACTUAL_ZOOM + 1);
    EXPECT_EQ(CellUnder(centre), cell);
    view->OnCommand(ID_VIEW_ZOOM_OUT);
    view->OnCommand(ID_VIEW_ZOOM_OUT);
    EXPECT_EQ(view->ZoomIndex(), ACTUAL_ZOOM - 1);
    EXPECT_EQ(CellUnder(centre), cell);
    view->OnCommand(ID_VIEW_ZOOM_ACTUAL);
    EXPECT_EQ(view->ZoomIndex(), ACTUAL_ZOOM);
    // 301 x 16 = 4816 map pixels into 640 x 480: 1/16 shows 301, 1/8 would need 602.
    view->OnCommand(ID_VIEW_ZOOM_FIT);
    EXPECT_EQ(view->ZoomIndex(), 0);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    FillMap(20, 14);  // 336 x 240: 1 fits, 2 would need 672
    view->OnCommand(ID_VIEW_ZOOM_FIT);
    EXPECT_EQ(view->ZoomIndex(), ACTUAL_ZOOM);
}

// Records the areas the viewport paints.
class CPaintLog : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

TEST_F(ZoomTest, AScrollStepPaintsOnlyTheStripItUncoversAndTheFrame) {
    FillMap(200, 200);
    for (const int level : {ACTUAL_ZOOM, LEVEL_3, LEVEL_1_2}) {
        SCOPED_TRACE(level);
        view->SetZoom(level, QPointF(0, 0));
        ScrollTo(300, 300);
        view->OnCommand(ID_TOOL_PEN);
        Shot();
        CPaintLog log;
        Viewport()->installEventFilter(&log);
        ScrollTo(300, 348);
        Shot();
        Viewport()->removeEventFilter(&log);
        const QSize size = Viewport()->size();
        EXPECT_EQ(log.painted, QRegion(0, size.height() - 48, size.width(), 48));
        const QImage moved = Shot();
        view->InvalidateAll(true);
        EXPECT_EQ(Shot(), moved);
    }
}

// A cell written and a selection framed just before a scroll show as a full repaint shows them.
TEST_F(ZoomTest, AScrollRightAfterARepaintRequestLeavesNothingStale) {
    FillMap(200, 200);
    for (const int level : {ACTUAL_ZOOM, LEVEL_2}) {
        SCOPED_TRACE(level);
        view->SetZoom(level, QPointF(0, 0));
        ScrollTo(160, 160);
        view->OnCommand(ID_TOOL_PEN);
        SelectPaletteChips(5, 2, 5, 2);
        Shot();
        Press(QPoint(100, 100));
        Shot();
        Move(QPoint(200, 200));  // writes the cell there and asks for its repaint
        ScrollTo(160 + 48, 160 - 32);
        Release(QPoint(200, 232));
        const QImage shot = Shot();
        view->InvalidateAll(true);
        EXPECT_EQ(Shot(), shot);
        // The select tool's frame, then scrolled: the hatch lies on the window again.
        view->OnCommand(ID_TOOL_SELECT);
        Drag(QPoint(40, 40), QPoint(300, 200));
        Shot();
        ScrollTo(160 + 48 + 17, 160 - 32 + 5);
        const QImage framed = Shot();
        view->InvalidateAll(true);
        EXPECT_EQ(Shot(), framed);
    }
}

}  // namespace
