// A large view placed inside a window as in the editor: every pixel shows its cell, and a paint
// shows nothing outside the region it repaints.
#include <QFrame>
#include <QRegion>

#include "gui/view/view_fixture.h"

namespace {

// Places the fixture's view at an offset inside a parent window, so a paint that mixes up view,
// viewport and window coordinates lands in the wrong place.
class WindowPaintTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        window.resize(960, 760);
        view->setParent(&window);
        view->setFrameShape(QFrame::Box);  // the viewport sits inside the view as well
        view->setGeometry(13, 29, 920, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // A widget deletes its children when it is destroyed, so the view is detached before the base
    // teardown and window cannot take it along.
    void TearDown() override {
        view->setParent(nullptr);
        ViewTest::TearDown();
    }

    // Set the chip size before calling this, because OnInitialUpdate derives the scroll ranges
    // from it and the map size.
    void FillMap(uint32_t w, uint32_t h, uint16_t (*value)(uint32_t x, uint32_t y)) {
        doc->m_mapWidth = w;
        doc->m_mapHeight = h;
        for (uint32_t x = 0; x <= w; ++x)
            for (uint32_t y = 0; y <= h; ++y) doc->SetCell(x, y, value(x, y));
        view->OnInitialUpdate();
        view->InvalidateAll(true);
    }

    // The sheet pixel the chip index rule puts at map pixel (mx, my), or black.
    QRgb Expected(int mx, int my) const {
        // With 16-pixel chips and a 128-pixel sheet, map pixel (35, 20) is in cell (2, 1). If that
        // holds chip 17, the chip starts at sheet pixel (16, 32), and adding the offset (3, 4)
        // inside the cell gives (19, 36).
        const int cw = int(doc->m_chipWidth), ch = int(doc->m_chipHeight);
        const uint32_t x = uint32_t(mx / cw), y = uint32_t(my / ch);
        if (x > doc->m_mapWidth || y > doc->m_mapHeight) return 0;
        const uint16_t v = doc->Cell(x, y);
        const int perRow = int(doc->m_chipBitmapWidth) / cw;
        const QImage& sheet = view->m_chipSurface.Image();
        const QPoint at(v % perRow * cw + mx % cw, v / perRow * ch + my % ch);
        return sheet.rect().contains(at) ? Rgb(sheet.pixel(at)) : 0;
    }

    QWidget window;
};

TEST_F(WindowPaintTest, EveryPixelShowsItsCellAtAnyScrollPosition) {
    for (const uint32_t chip : {16u, 1u}) {
        doc->m_chipWidth = doc->m_chipHeight = chip;
        // Both maps exceed the 920 x 700 view: 161 x 151 cells make 2576 x 2416 pixels, while
        // one-pixel chips make only 1001 x 991. That leaves little to scroll, so the origins are
        // capped at the bars' maximum.
        FillMap(chip == 1 ? 1000 : 160, chip == 1 ? 990 : 150,
                [](uint32_t x, uint32_t y) { return uint16_t((x * 7 + y * 3) % 64); });
        for (const QPoint origin : {QPoint(0, 0), QPoint(301, 117), QPoint(999, 999)}) {
            ScrollTo(std::min(origin.x(), view->horizontalScrollBar()->maximum()),
                     std::min(origin.y(), view->verticalScrollBar()->maximum()));
            const QPoint scroll = view->ScrollOrigin();
            const QImage shot = Shot();
            for (int py = 0; py < shot.height(); ++py)
                for (int px = 0; px < shot.width(); ++px)
                    ASSERT_EQ(Rgb(shot.pixel(px, py)), Expected(px + scroll.x(), py + scroll.y()))
                        << "chips of " << chip << ", window pixel " << px << "," << py
                        << " scrolled to " << scroll.x() << "," << scroll.y();
        }
    }
}

TEST_F(WindowPaintTest, APaintChangesOnlyTheRegionItRepaints) {
    FillMap(100, 100, [](uint32_t, uint32_t) { return uint16_t(3); });
    const QImage before = Shot();
    // The cells change without an InvalidateAll, so the window should keep showing chip 3 wherever
    // the update below does not reach.
    for (uint32_t x = 0; x <= 100; ++x)
        for (uint32_t y = 0; y <= 100; ++y) doc->SetCell(x, y, 12);
    // Far apart, so their bounding rectangle, which the map layer draws, is mostly neither.
    const QRegion region = QRegion(5, 8, 400, 200) + QRegion(500, 450, 380, 230);
    Viewport()->update(region);
    const QImage after = Shot();
    for (int py = 0; py < after.height(); ++py)
        for (int px = 0; px < after.width(); ++px) {
            const QPoint at(px, py);
            const QRgb want = region.contains(at) ? Rgb(ChipColour(12)) : Rgb(before.pixel(at));
            ASSERT_EQ(Rgb(after.pixel(at)), want) << "window pixel " << px << "," << py;
        }
    // (450, 300) lies between the two rectangles but inside their bounding one. Chip 3 here shows
    // that the loop compared that gap with a painted map and not with an empty window.
    EXPECT_EQ(Rgb(before.pixel(450, 300)), Rgb(ChipColour(3)));
}

}  // namespace
