// The scroll bars reach every walked cell: at the far end of both bars the window's
// bottom-right pixel belongs to cell (W, H), which is saved and exported like any other.
#include "gui/view/view_fixture.h"

namespace {

struct ExtentCase {
    const char* name;
    uint32_t mapW, mapH;
    uint32_t chipW, chipH;
};
void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.name; }

class ScrollExtentTest : public ViewTest, public ::testing::WithParamInterface<ExtentCase> {};

// The colour the test sheet holds under the bottom-right pixel of chip `index`.
QRgb LastPixelOfChip(int index, uint32_t chipW, uint32_t chipH) {
    const int perRow = int(128 / chipW);
    const int sx = (index % perRow) * int(chipW) + int(chipW) - 1;
    const int sy = (index / perRow) * int(chipH) + int(chipH) - 1;
    return Rgb(ChipColour(sx / 16 + (sy / 16) * 8));
}

TEST_P(ScrollExtentTest, LastColumnAndRowCanBeScrolledIntoView) {
    const ExtentCase& c = GetParam();
    doc->m_mapWidth = c.mapW;
    doc->m_mapHeight = c.mapH;
    doc->m_chipWidth = c.chipW;
    doc->m_chipHeight = c.chipH;
    const uint16_t corner = 9;
    doc->SetCell(c.mapW, c.mapH, corner);
    view->OnInitialUpdate();
    QApplication::processEvents();

    const int extentX = int((c.mapW + 1) * c.chipW);
    const int extentY = int((c.mapH + 1) * c.chipH);
    ASSERT_GT(extentX, Viewport()->width());
    ASSERT_GT(extentY, Viewport()->height());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), extentX - Viewport()->width());
    EXPECT_EQ(view->verticalScrollBar()->maximum(), extentY - Viewport()->height());

    ScrollTo(view->horizontalScrollBar()->maximum(), view->verticalScrollBar()->maximum());
    view->InvalidateAll(true);
    const QImage shot = Shot();
    const QPoint last(shot.width() - 1, shot.height() - 1);
    EXPECT_EQ(Rgb(shot.pixel(last)), LastPixelOfChip(corner, c.chipW, c.chipH));
    // The window ends where cell (W, H) ends, not inside it.
    const QPoint lastMapPixel = last + view->ScrollOrigin();
    EXPECT_EQ(lastMapPixel.x() / int(c.chipW), int(c.mapW));
    EXPECT_EQ((lastMapPixel.x() + 1) % int(c.chipW), 0);
    EXPECT_EQ(lastMapPixel.y() / int(c.chipH), int(c.mapH));
    EXPECT_EQ((lastMapPixel.y() + 1) % int(c.chipH), 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, ScrollExtentTest,
                         ::testing::Values(ExtentCase{"square_map", 40, 40, 16, 16},
                                           ExtentCase{"wide_map", 100, 30, 16, 16},
                                           ExtentCase{"flat_chips", 60, 90, 16, 8},
                                           ExtentCase{"largest_map", 1000, 1000, 16, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
