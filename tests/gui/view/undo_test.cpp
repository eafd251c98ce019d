// The view's Undo command against the strokes the tools record.
#include "gui/view/view_fixture.h"

namespace {

using UndoTest = ViewTest;

// The stroke's one action is undone while the button is still down. The moves and the release that
// follow reach a pen whose action is already taken back, so they must neither paint nor bring that
// action back as done.
TEST_F(UndoTest, UndoDuringAStrokeTakesItBackAndTheRestWritesNothing) {
    SelectPaletteChips(2, 0, 2, 0);
    // Set directly, so not recorded. A non-zero start proves that undo restores the old value
    // rather than just clearing the cell.
    doc->SetCell(1, 1, 7);
    Press(At(1, 1));
    Move(At(2, 1));
    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(doc->Cell(1, 1), 7);
    EXPECT_EQ(doc->Cell(2, 1), 0);

    Move(At(3, 1));
    Move(At(4, 1));
    Release(At(4, 1));
    for (uint32_t x = 2; x <= 4; ++x) EXPECT_EQ(doc->Cell(x, 1), 0) << x;
    EXPECT_EQ(doc->Cell(1, 1), 7);
    EXPECT_EQ(g_doneCount, 0u);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(UndoTest, UndoPastTheFirstActionSaysSoAndChangesNothing) {
    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("最初です。")});

    SelectPaletteChips(3, 0, 3, 0);
    Click(At(1, 1));
    view->OnCommand(ID_TOOL_RECT);
    Drag(At(4, 4), At(5, 5));
    view->OnCommand(ID_EDIT_UNDO);
    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(doc->Cell(1, 1), 0);
    EXPECT_EQ(doc->Cell(5, 5), 0);
    // Two actions, two undos: each found something to take back, so the only message is still the
    // one from the top of the test.
    EXPECT_EQ(dialogs.messages.size(), 1);

    doc->SetCell(9, 9, 4);  // unrecorded; the next undo must leave it
    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("最初です。"), QStringLiteral("最初です。")}));
    EXPECT_EQ(doc->Cell(9, 9), 4);
}

TEST_F(UndoTest, ANewStrokeDropsTheUndoneOnes) {
    SelectPaletteChips(1, 0, 1, 0);
    Click(At(1, 1));
    Click(At(2, 2));
    Click(At(3, 3));
    view->OnCommand(ID_EDIT_UNDO);
    view->OnCommand(ID_EDIT_UNDO);
    // Three clicks less two undos leave one action done. This click drops the two undone ones and
    // adds its own, so both the history and the done count come to 1 + 1 = 2.
    Click(At(4, 4));
    EXPECT_EQ(g_history.size(), 2u);
    EXPECT_EQ(g_doneCount, 2u);
    EXPECT_EQ(doc->Cell(1, 1), 1);
    EXPECT_EQ(doc->Cell(2, 2), 0);
    EXPECT_EQ(doc->Cell(3, 3), 0);
    EXPECT_EQ(doc->Cell(4, 4), 1);
}

// Runs without the fixture, so it registers the document itself. The inner block ends the view's
// life while the document lives on, which lets the cell be checked afterwards.
TEST(ViewLifetimeTest, DestroyingTheViewClearsTheHistory) {
    auto doc = std::make_unique<CTessellorDoc>();
    RegisterMapDocument(doc.get());
    {
        CTessellorView view(doc.get());
        view.OnInitialUpdate();
        BeginEditAction()->RecordCell(1, 1, 3);
        ApplyCurrentAction();
    }
    EXPECT_TRUE(g_history.empty());
    EXPECT_EQ(g_doneCount, 0u);
    EXPECT_EQ(g_currentAction, nullptr);
    // Clearing the history forgets the actions without undoing them, so the applied 3 stays.
    EXPECT_EQ(doc->Cell(1, 1), 3);
    RegisterMapDocument(nullptr);
}

}  // namespace
