// The fill tool through the mouse: the area, Shift, the clicks that change nothing.
#include "gui/view/view_fixture.h"

namespace {

class FillToolTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view->OnCommand(ID_TOOL_FILL);
        // A wall of chip 3 down column 5 splits the map in two; cells beyond the map (column
        // 17) hold 0 as the map does.
        for (uint32_t y = 0; y <= 16; ++y) doc->SetCell(5, y, 3);
        SelectPaletteChips(2, 0, 2, 0);
    }
    void ShiftClick(QPoint p) {
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::ShiftModifier, p);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::ShiftModifier, p);
    }
    bool Holds(uint32_t x0, uint32_t x1, uint16_t value) const {
        for (uint32_t x = x0; x <= x1; ++x)
            for (uint32_t y = 0; y <= 16; ++y)
                if (doc->Cell(x, y) != value) return false;
        return true;
    }
};

TEST_F(FillToolTest, ClickFillsTheConnectedAreaAsOneAction) {
    Click(At(1, 1));
    EXPECT_TRUE(Holds(0, 4, 2));
    EXPECT_TRUE(Holds(5, 5, 3));
    EXPECT_TRUE(Holds(6, 16, 0));
    EXPECT_EQ(doc->Cell(17, 0), 0);  // beyond the map's walk range
    EXPECT_EQ(g_history.size(), 1u);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(CellColourOnScreen(Shot(), 4, 16), Rgb(ChipColour(2)));

    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(Holds(0, 4, 0));
    view->OnCommand(ID_EDIT_REDO);
    EXPECT_TRUE(Holds(0, 4, 2));
}

TEST_F(FillToolTest, ShiftClickReplacesTheValueInTheWholeMap) {
    ShiftClick(At(1, 1));
    EXPECT_TRUE(Holds(0, 4, 2));
    EXPECT_TRUE(Holds(6, 16, 2));
    EXPECT_TRUE(Holds(5, 5, 3));
    EXPECT_EQ(doc->Cell(17, 0), 0);
    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(Holds(6, 16, 0));
    EXPECT_TRUE(Holds(0, 4, 0));
}

TEST_F(FillToolTest, AClickThatChangesNothingAddsNoAction) {
    SelectPaletteChips(3, 0, 3, 0);
    Click(At(5, 2));  // the wall holds chip 3 already
    ASSERT_GT(Viewport()->width(), 18 * 16);
    Click(QPoint(18 * 16 + 4, 20));  // right of the map
    EXPECT_TRUE(g_history.empty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(Holds(0, 4, 0));
}

// The fill happens at the press; moves with the button held add nothing more.
TEST_F(FillToolTest, ADragFillsOnceAtThePress) {
    Press(At(1, 1));
    Move(At(7, 1));
    Release(At(7, 1));
    EXPECT_TRUE(Holds(0, 4, 2));
    EXPECT_TRUE(Holds(6, 16, 0));
    EXPECT_EQ(g_history.size(), 1u);
}

}  // namespace
