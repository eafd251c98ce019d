// The view's paint turns a chip bitmap width of 0 into 16 before it draws a cell, and the
// map layer then draws with that width.
#include "gui/view/view_fixture.h"

namespace {

using PaintChipWidthTest = ViewTest;

TEST_F(PaintChipWidthTest, FirstPaintedCellSetsSixteenAndItStays) {
    doc->SetCell(0, 0, 1);  // one chip per 16-pixel row: chip column 0, row 1 of the sheet
    doc->m_chipBitmapWidth = 0;
    // The view is wider than the 17 cells of the map: a paint right of them draws no cell.
    ASSERT_GT(Viewport()->width(), 17 * 16 + 20);
    Viewport()->repaint(QRect(17 * 16 + 10, 0, 10, 10));
    EXPECT_EQ(doc->m_chipBitmapWidth, 0u);

    view->InvalidateAll(true);
    const QImage shot = Shot();
    EXPECT_EQ(doc->m_chipBitmapWidth, 16u);
    EXPECT_EQ(CellColourOnScreen(shot, 0, 0), Rgb(ChipColour(8)));
    view->InvalidateAll(true);
    EXPECT_EQ(CellColourOnScreen(Shot(), 0, 0), Rgb(ChipColour(8)));
    EXPECT_EQ(doc->m_chipBitmapWidth, 16u);
}

}  // namespace
