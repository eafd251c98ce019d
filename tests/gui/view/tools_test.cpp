// The four tools driven by real mouse events: what reaches the grid, what reaches the
// history, and what a right click picks.
#include <set>
#include <utility>

#include "gui/view/view_fixture.h"

namespace {

CCellEditAction* Action(size_t i) { return dynamic_cast<CCellEditAction*>(g_history.at(i).get()); }

using ToolTest = ViewTest;

using Cells = std::set<std::pair<int, int>>;

// One gesture for every tool: press on (2, 2), enter (3, 2), (4, 3) and (5, 4), release.
struct GestureCase {
    const char* name;
    int toolId;
    Cells painted;         // cells that hold the chip after the release
    bool paintsWhileHeld;  // the painted cells are in the grid before the release
    size_t actions;
};
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class GestureTest : public ViewTest, public ::testing::WithParamInterface<GestureCase> {
protected:
    Cells CellsHolding(uint16_t chip) const {
        Cells cells;
        for (uint32_t x = 0; x <= 16; ++x)
            for (uint32_t y = 0; y <= 16; ++y)
                if (doc->Cell(x, y) == chip) cells.insert({int(x), int(y)});
        return cells;
    }
};

TEST_P(GestureTest, EachToolPaintsItsCellsAsItsOwnActions) {
    const GestureCase& c = GetParam();
    view->OnCommand(c.toolId);
    SelectPaletteChips(3, 1, 3, 1);  // chip 11
    Press(At(2, 2));
    Move(At(3, 2));
    Move(At(4, 3));
    Move(At(5, 4));
    EXPECT_EQ(CellsHolding(11), c.paintsWhileHeld ? c.painted : Cells{});
    Release(At(5, 4));

    EXPECT_EQ(CellsHolding(11), c.painted);
    EXPECT_EQ(g_history.size(), c.actions);
    // The select tool's corners and the drag's are kept apart.
    const bool select = c.toolId == ID_TOOL_SELECT;
    EXPECT_EQ(
        QRect(QPoint(doc->m_selStartX, doc->m_selStartY), QPoint(doc->m_selEndX, doc->m_selEndY)),
        select ? QRect(QPoint(2, 2), QPoint(5, 4)) : QRect(QPoint(0, 0), QPoint(0, 0)));
    const bool drag = c.toolId == ID_TOOL_LINE || c.toolId == ID_TOOL_RECT;
    EXPECT_EQ(QRect(QPoint(doc->m_dragStartX, doc->m_dragStartY),
                    QPoint(doc->m_dragEndX, doc->m_dragEndY)),
              drag ? QRect(QPoint(2, 2), QPoint(5, 4)) : QRect(QPoint(0, 0), QPoint(0, 0)));

    if (c.actions == 0) return;
    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(CellsHolding(11).empty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Tools, GestureTest,
    ::testing::Values(GestureCase{"pen", ID_TOOL_PEN, {{2, 2}, {3, 2}, {4, 3}, {5, 4}}, true, 1},
                      GestureCase{"line", ID_TOOL_LINE, {{2, 2}, {3, 3}, {4, 3}, {5, 4}}, false, 1},
                      GestureCase{"rect",
                                  ID_TOOL_RECT,
                                  {{2, 2},
                                   {3, 2},
                                   {4, 2},
                                   {5, 2},
                                   {2, 3},
                                   {3, 3},
                                   {4, 3},
                                   {5, 3},
                                   {2, 4},
                                   {3, 4},
                                   {4, 4},
                                   {5, 4}},
                                  false,
                                  1},
                      GestureCase{"select", ID_TOOL_SELECT, {}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A tool chosen mid-drag takes the drag's next events; the pen then records into the action
// most recently begun, here the earlier rectangle's, since the line begins none until release.
TEST_F(ToolTest, AToolChosenMidDragTakesTheRestOfIt) {
    view->OnCommand(ID_TOOL_RECT);
    SelectPaletteChips(1, 0, 1, 0);
    Drag(At(1, 1), At(2, 2));
    ASSERT_EQ(g_history.size(), 1u);

    view->OnCommand(ID_TOOL_LINE);
    Press(At(6, 6));
    view->OnCommand(ID_TOOL_PEN);
    SelectPaletteChips(4, 0, 4, 0);
    Move(At(7, 6));
    Release(At(7, 6));
    EXPECT_EQ(doc->Cell(7, 6), 4);
    EXPECT_EQ(doc->Cell(6, 6), 0);  // no line was committed: the pen had the release
    EXPECT_EQ(g_history.size(), 1u);

    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(doc->Cell(7, 6), 0);
    EXPECT_EQ(doc->Cell(1, 1), 0);
    EXPECT_EQ(doc->Cell(2, 2), 0);
}

TEST_F(ToolTest, PenClickStampsTheBlockButRecordsOnlyTheClickedCell) {
    SelectPaletteChips(1, 2, 2, 3);  // chips 17, 18 / 25, 26
    Click(At(3, 4));

    EXPECT_EQ(doc->Cell(3, 4), 17);
    EXPECT_EQ(doc->Cell(4, 4), 18);
    EXPECT_EQ(doc->Cell(3, 5), 25);
    EXPECT_EQ(doc->Cell(4, 5), 26);
    EXPECT_EQ(doc->Cell(5, 4), 0);
    ASSERT_EQ(g_history.size(), 1u);
    ASSERT_EQ(Action(0)->RecordedCells(), 1u);
    EXPECT_EQ(Action(0)->ApplyList()[0].x, 3);
    EXPECT_EQ(Action(0)->ApplyList()[0].y, 4);
    EXPECT_EQ(Action(0)->ApplyList()[0].value, 17);

    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(doc->Cell(3, 4), 0);
    EXPECT_EQ(doc->Cell(4, 4), 18);  // the stamp's rest stays
    EXPECT_EQ(doc->Cell(4, 5), 26);
}

TEST_F(ToolTest, PenDragGivesLaterCellsOnlyTheSelectedChip) {
    SelectPaletteChips(1, 2, 2, 3);
    Press(At(1, 1));
    Move(At(2, 1));
    Move(At(3, 1));
    // Before the button comes up every entered cell already shows.
    EXPECT_EQ(doc->Cell(3, 1), 17);
    Release(At(3, 1));

    EXPECT_EQ(doc->Cell(1, 1), 17);
    EXPECT_EQ(doc->Cell(2, 1), 17);  // the stamp's 18 there is overwritten by the stroke
    EXPECT_EQ(doc->Cell(3, 1), 17);
    EXPECT_EQ(doc->Cell(3, 2), 0);  // no block at the later cells
    EXPECT_EQ(doc->Cell(4, 1), 0);
    ASSERT_EQ(g_history.size(), 1u);
    EXPECT_EQ(Action(0)->RecordedCells(), 3u);
}

TEST_F(ToolTest, PenStrokeThroughACellTwiceUndoesToTheOldValue) {
    for (uint32_t x = 0; x < 5; ++x) doc->SetCell(x, 1, 5);
    SelectPaletteChips(3, 0, 3, 0);
    Press(At(1, 1));
    Move(At(2, 1));
    Move(At(1, 1));
    Move(At(2, 1));
    Release(At(2, 1));
    EXPECT_EQ(doc->Cell(1, 1), 3);
    EXPECT_EQ(doc->Cell(2, 1), 3);

    view->OnCommand(ID_EDIT_UNDO);
    for (uint32_t x = 0; x < 5; ++x) EXPECT_EQ(doc->Cell(x, 1), 5) << x;
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

struct RectCase {
    const char* name;
    QPoint from, to;     // cells of the drag
    int x0, y0, x1, y1;  // cells expected filled, inclusive; x0 > x1 for none
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectFillTest : public ViewTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectFillTest, FillsTheDraggedCellsAsOneAction) {
    const RectCase& c = GetParam();
    view->OnCommand(ID_TOOL_RECT);
    SelectPaletteChips(2, 1, 2, 1);  // chip 10
    Press(At(c.from.x(), c.from.y()));
    Move(At(c.to.x(), c.to.y()));
    for (uint32_t x = 0; x < 24; ++x)
        for (uint32_t y = 0; y < 24; ++y) ASSERT_EQ(doc->Cell(x, y), 0) << "written during drag";
    Release(At(c.to.x(), c.to.y()));

    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 24; ++y) {
            const bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
            EXPECT_EQ(doc->Cell(x, y), inside ? 10 : 0) << x << "," << y;
        }
    ASSERT_EQ(g_history.size(), 1u);
    const size_t cells = c.x0 > c.x1 ? 0 : size_t(c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1);
    EXPECT_EQ(Action(0)->RecordedCells(), cells);

    view->OnCommand(ID_EDIT_UNDO);
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 24; ++y) EXPECT_EQ(doc->Cell(x, y), 0);
    EXPECT_TRUE(dialogs.messages.isEmpty());  // the empty fill was still a step to undo
}

// The default map is 16 x 16: columns and rows 0 to 16.
INSTANTIATE_TEST_SUITE_P(Rectangles, RectFillTest,
                         ::testing::Values(RectCase{"down_right", {2, 3}, {5, 6}, 2, 3, 5, 6},
                                           RectCase{"up_left", {5, 6}, {2, 3}, 2, 3, 5, 6},
                                           RectCase{"down_left", {5, 3}, {2, 6}, 2, 3, 5, 6},
                                           RectCase{"click", {4, 4}, {4, 4}, 4, 4, 4, 4},
                                           RectCase{
                                               "cut_at_map", {14, 15}, {20, 18}, 14, 15, 16, 16},
                                           RectCase{"beyond_map", {18, 2}, {20, 4}, 1, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTest, SelectClickSelectsExactlyTheClickedCell) {
    view->OnCommand(ID_TOOL_SELECT);
    Click(At(4, 5));
    EXPECT_EQ(QPoint(doc->m_selStartX, doc->m_selStartY), QPoint(4, 5));
    EXPECT_EQ(QPoint(doc->m_selEndX, doc->m_selEndY), QPoint(4, 5));
    Drag(At(6, 2), At(1, 7));
    EXPECT_EQ(QPoint(doc->m_selStartX, doc->m_selStartY), QPoint(6, 2));
    EXPECT_EQ(QPoint(doc->m_selEndX, doc->m_selEndY), QPoint(1, 7));
    EXPECT_TRUE(g_history.empty());
    for (uint32_t x = 0; x < 17; ++x)
        for (uint32_t y = 0; y < 17; ++y) EXPECT_EQ(doc->Cell(x, y), 0);
}

TEST_F(ToolTest, LineClickPaintsTheCellAndItsRightNeighbour) {
    view->OnCommand(ID_TOOL_LINE);
    SelectPaletteChips(5, 0, 5, 0);
    Click(At(3, 3));
    EXPECT_EQ(doc->Cell(3, 3), 5);
    EXPECT_EQ(doc->Cell(4, 3), 5);
    EXPECT_EQ(doc->Cell(2, 3), 0);
    EXPECT_EQ(doc->Cell(3, 4), 0);
    ASSERT_EQ(g_history.size(), 1u);
    EXPECT_EQ(Action(0)->RecordedCells(), 3u);  // the start cell twice

    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(doc->Cell(3, 3), 0);
    EXPECT_EQ(doc->Cell(4, 3), 0);
}

TEST_F(ToolTest, RightClickPicksTheCellsChipWithEveryTool) {
    doc->SetCell(2, 3, 19);
    for (int id : {ID_TOOL_SELECT, ID_TOOL_PEN, ID_TOOL_LINE, ID_TOOL_RECT}) {
        view->OnCommand(id);
        SelectPaletteChips(5, 5, 6, 6);
        Press(At(2, 3), Qt::RightButton);
        QTest::mouseRelease(Viewport(), Qt::RightButton, {}, At(2, 3));
        EXPECT_EQ(doc->m_chipSelLeft, 3) << id;
        EXPECT_EQ(doc->m_chipSelRight, 3) << id;
        EXPECT_EQ(doc->m_chipSelTop, 2) << id;
        EXPECT_EQ(doc->m_chipSelBottom, 2) << id;
        // The right button is no tool's: no drag starts, nothing is written or recorded.
        EXPECT_FALSE(view->m_buttonDown) << id;
        EXPECT_EQ(doc->Cell(2, 3), 19) << id;
    }
    view->OnCommand(ID_TOOL_PEN);

    // A cell holding 0 picks the sheet's top-left chip; cells beyond W still count.
    Press(At(20, 1), Qt::RightButton);
    QTest::mouseRelease(Viewport(), Qt::RightButton, {}, At(20, 1));
    EXPECT_EQ(doc->m_chipSelLeft, 0);
    EXPECT_EQ(doc->m_chipSelTop, 0);
    EXPECT_EQ(doc->m_chipSelRight, 0);
    EXPECT_TRUE(g_history.empty());
}

TEST_F(ToolTest, ButtonReleasedOutsideTheViewKeepsTheDragGoing) {
    view->OnCommand(ID_TOOL_RECT);
    SelectPaletteChips(1, 0, 1, 0);
    Press(At(1, 1));
    Move(At(3, 3));
    Move(QPoint(-20, -20));  // outside: not seen, the drag end stays
    Release(QPoint(-20, -20));
    EXPECT_TRUE(view->m_buttonDown);
    EXPECT_EQ(QPoint(doc->m_dragEndX, doc->m_dragEndY), QPoint(3, 3));
    EXPECT_TRUE(g_history.empty());

    Hover(At(4, 4));  // back over the view with no button held: still dragging
    Release(At(4, 4));
    EXPECT_FALSE(view->m_buttonDown);
    for (uint32_t x = 0; x < 8; ++x)
        for (uint32_t y = 0; y < 8; ++y)
            EXPECT_EQ(doc->Cell(x, y), (x >= 1 && x <= 4 && y >= 1 && y <= 4) ? 1 : 0);
}

// With 1 x 1 chips a window wider than the grid shows columns past 1022.
class GridEdgeTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        doc->m_chipWidth = doc->m_chipHeight = 1;
        doc->m_chipBitmapWidth = 128;
        view->resize(1100, 300);
        view->OnInitialUpdate();
        QApplication::processEvents();
        ASSERT_GE(Viewport()->width(), 1060);
    }
};

TEST_F(GridEdgeTest, ToolsNeverTouchCellsBeyondTheGrid) {
    SelectPaletteChips(1, 0, 2, 1);  // 2 x 2 stamp
    Click(QPoint(1022, 5));
    EXPECT_EQ(doc->Cell(1022, 5), 1);
    EXPECT_EQ(doc->Cell(1022, 6), 1 + 128);
    // Nothing wrapped into the next column's top rows.
    EXPECT_EQ(doc->Cell(0, 5), 0);

    Click(QPoint(1040, 5));  // beyond the grid: an action, but no record
    ASSERT_EQ(g_history.size(), 2u);
    EXPECT_TRUE(Action(1)->ApplyList().empty());

    SelectPaletteChips(4, 0, 4, 0);
    Press(QPoint(1050, 2), Qt::RightButton);
    QTest::mouseRelease(Viewport(), Qt::RightButton, {}, QPoint(1050, 2));
    EXPECT_EQ(doc->m_chipSelLeft, 4);  // no pick beyond the grid
}

TEST_F(ToolTest, ToolCommandsSetOnlyTheToolAndCheckItsButton) {
    const int ids[] = {ID_TOOL_SELECT, ID_TOOL_PEN, ID_TOOL_LINE, ID_TOOL_RECT};
    const int tools[] = {TOOL_SELECT, TOOL_PEN, TOOL_LINE, TOOL_RECT};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(view->OnCommand(ids[i]));
        EXPECT_EQ(view->m_tool, tools[i]);
        for (int j = 0; j < 4; ++j) {
            CCmdUI ui(ids[j]);
            EXPECT_TRUE(view->OnUpdateCommand(ui));
            EXPECT_EQ(ui.m_checked, i == j) << ids[i] << " " << ids[j];
        }
    }
    // Mid-drag the tool changes and the drag is left alone.
    view->OnCommand(ID_TOOL_PEN);
    Press(At(2, 2));
    view->OnCommand(ID_TOOL_SELECT);
    EXPECT_TRUE(view->m_buttonDown);
    EXPECT_EQ(g_history.size(), 1u);
}

TEST_F(ToolTest, EditCommandsAreAlwaysEnabled) {
    for (int id : {ID_EDIT_UNDO, ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE}) {
        CCmdUI ui(id);
        ui.m_enabled = false;
        EXPECT_TRUE(view->OnUpdateCommand(ui));
        EXPECT_TRUE(ui.m_enabled) << id;
    }
}

}  // namespace
