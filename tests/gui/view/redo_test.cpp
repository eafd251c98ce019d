// Redo through the view's command, strokes cut short, and quick clicks.
#include <QFocusEvent>
#include <QStyleHints>

#include "gui/view/view_fixture.h"
#include "support/window_clicks.h"

namespace {

using RedoViewTest = ViewTest;

TEST_F(RedoViewTest, RedoPutsBackEachToolsActionAndMarksTheMapModified) {
    SelectPaletteChips(3, 0, 3, 0);
    Click(At(1, 1));
    view->OnCommand(ID_TOOL_RECT);
    Drag(At(4, 4), At(5, 6));
    view->OnCommand(ID_TOOL_LINE);
    Drag(At(0, 8), At(3, 8));
    const std::vector<uint16_t> painted(doc->m_cells.begin(), doc->m_cells.end());
    for (int i = 0; i < 3; ++i) view->OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(
        std::all_of(doc->m_cells.begin(), doc->m_cells.end(), [](uint16_t c) { return c == 0; }));
    doc->SetModifiedFlag(false);
    for (int i = 0; i < 3; ++i) view->OnCommand(ID_EDIT_REDO);
    EXPECT_TRUE(std::equal(painted.begin(), painted.end(), doc->m_cells.begin()));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(CellColourOnScreen(Shot(), 5, 6), Rgb(ChipColour(3)));
    view->OnCommand(ID_EDIT_REDO);  // nothing left: no message, nothing changes
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(std::equal(painted.begin(), painted.end(), doc->m_cells.begin()));
}

// The window loses the focus with the button held: what the stroke wrote is a finished edit
// at once, and the drag goes on over the view.
TEST_F(RedoViewTest, AStrokeCutShortIsMarkedAndUndoneAndRedoneExactly) {
    int marks = 0;
    doc->m_modifiedSet = [&](bool modified) { marks += modified; };
    SelectPaletteChips(2, 0, 2, 0);
    view->setFocus();
    Press(At(1, 1));
    Move(At(2, 1));
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(view.get(), &out);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(marks, 1);

    Hover(At(3, 1));  // no release came: the drag still paints
    EXPECT_EQ(doc->Cell(3, 1), 2);
    view->OnCommand(ID_EDIT_UNDO);
    Hover(At(4, 1));  // undone: the rest of the stroke records nothing
    Release(At(4, 1));
    for (uint32_t x = 1; x <= 4; ++x) EXPECT_EQ(doc->Cell(x, 1), 0) << x;
    view->OnCommand(ID_EDIT_REDO);
    for (uint32_t x = 1; x <= 3; ++x) EXPECT_EQ(doc->Cell(x, 1), 2) << x;
    EXPECT_EQ(doc->Cell(4, 1), 0);
    view->OnCommand(ID_EDIT_UNDO);
    for (uint32_t x = 1; x <= 3; ++x) EXPECT_EQ(doc->Cell(x, 1), 0) << x;
}

// A paste with the button held ends what the stroke may record: a redo of the stroke writes
// only what it wrote before the paste.
TEST_F(RedoViewTest, APasteDuringAStrokeEndsItsRecording) {
    SelectPaletteChips(2, 0, 2, 0);
    Press(At(1, 1));
    view->OnCommand(ID_TOOL_SELECT);
    doc->m_selStartX = doc->m_selEndX = 9;
    doc->m_selStartY = doc->m_selEndY = 9;
    view->OnCommand(ID_EDIT_COPY);
    view->OnCommand(ID_TOOL_PEN);
    Move(At(2, 1));
    view->OnCommand(ID_EDIT_PASTE);  // at (2, 1), the cell under the mouse
    Move(At(3, 1));
    Release(At(3, 1));
    EXPECT_EQ(doc->Cell(3, 1), 0);
    view->OnCommand(ID_EDIT_UNDO);
    view->OnCommand(ID_EDIT_UNDO);
    view->OnCommand(ID_EDIT_REDO);
    EXPECT_EQ(doc->Cell(1, 1), 2);
    EXPECT_EQ(doc->Cell(2, 1), 2);
    EXPECT_EQ(doc->Cell(3, 1), 0);
}

// Two quick clicks on two cells within Qt's double-click distance: the second press, which
// Qt turns into a double click, paints too; so does a quick right-button pick.
TEST_F(RedoViewTest, TheSecondOfTwoQuickClicksIsAPress) {
    SelectPaletteChips(4, 0, 4, 0);
    ASSERT_GE(QGuiApplication::styleHints()->mouseDoubleClickDistance(), 2);
    QWindow* window = view->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint offset = Viewport()->mapTo(view.get(), QPoint(0, 0));
    // The last pixel of cell (1, 1) and the first of cell (2, 1).
    const QPoint a = At(1, 1) + QPoint(7, 0) + offset;
    const QPoint b = At(2, 1) - QPoint(8, 0) + offset;
    QuickClicks(window, a, b);
    EXPECT_EQ(doc->Cell(1, 1), 4);
    EXPECT_EQ(doc->Cell(2, 1), 4);
    EXPECT_EQ(g_history.size(), 2u);

    doc->SetCell(5, 5, 9);
    doc->SetCell(6, 5, 12);
    QuickClicks(window, At(5, 5) + QPoint(7, 0) + offset, At(6, 5) - QPoint(8, 0) + offset,
                Qt::RightButton);
    EXPECT_EQ(doc->m_chipSelLeft, 12 % 8);
    EXPECT_EQ(doc->m_chipSelTop, 12 / 8);
}

}  // namespace
