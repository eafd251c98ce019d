/*
 * Exercises recording, applying and undoing cell edits through the program-wide history. Recording
 * stores old and new values without touching the grid; applying writes the last applied action,
 * and undo puts its old values back. g_doneCount tells how many actions in g_history are applied,
 * while g_currentAction is the one being recorded, and after an undo these can point at different
 * actions. Beginning a new action drops the undone ones.
 */
#include <algorithm>

#include "history_test_fixture.h"

TEST_F(CHistoryTest, RecordWritesNothingUntilApplied) {
    doc->SetCell(2, 3, 9);
    CCellEditAction* action = BeginEditAction();
    EXPECT_EQ(action, g_currentAction);
    EXPECT_EQ(g_history.back().get(), action);
    EXPECT_EQ(g_doneCount, 1u);
    action->RecordCell(2, 3, 4);
    EXPECT_EQ(doc->Cell(2, 3), 9);
    // The old value is read from the grid at recording time, so it is 9 and not the new 4.
    ASSERT_EQ(action->UndoList(), std::vector<uint16_t>{9});
    ASSERT_EQ(action->ApplyList().size(), 1u);
    EXPECT_EQ(action->ApplyList()[0].value, 4);
    ApplyCurrentAction();
    EXPECT_EQ(doc->Cell(2, 3), 4);
    UndoLastAction();
    EXPECT_EQ(doc->Cell(2, 3), 9);
    EXPECT_TRUE(messages.empty());
}

// The old values are 3 and then 5, so undo has to end on the earliest record; ending on the later
// one would leave 5 in the cell.
TEST_F(CHistoryTest, CellRecordedTwiceAppliesTheLastAndUndoesToTheFirstOldValue) {
    doc->SetCell(1, 1, 3);
    CCellEditAction* action = BeginEditAction();
    action->RecordCell(1, 1, 5);
    ApplyCurrentAction();
    action->RecordCell(1, 1, 6);  // its old value is now 5
    ApplyCurrentAction();
    EXPECT_EQ(doc->Cell(1, 1), 6);
    UndoLastAction();
    EXPECT_EQ(doc->Cell(1, 1), 3);
}

TEST_F(CHistoryTest, UndoWithNothingAppliedReportsTheFirstStep) {
    UndoLastAction();
    Stroke({{0, 0}}, 1);
    UndoLastAction();
    UndoLastAction();
    // The first and the last of the three undos find nothing; the middle one takes the stroke back
    // silently.
    EXPECT_EQ(messages, (std::vector<HistoryMessage>{HistoryMessage::NothingToUndo,
                                                     HistoryMessage::NothingToUndo}));
    EXPECT_EQ(g_doneCount, 0u);
    EXPECT_EQ(doc->Cell(0, 0), 0);
}

TEST_F(CHistoryTest, UndoWithoutAHookIsSilent) {
    // The fixture installs a hook before each test, so it has to be taken off here.
    SetHistoryMessageHook(nullptr);
    UndoLastAction();
    EXPECT_EQ(g_doneCount, 0u);
}

TEST_F(CHistoryTest, NewStrokeDeletesUndoneActionsNewestFirst) {
    // Each action notes its deletion, so the order is visible.
    struct CNoted : CCellEditAction {
        std::vector<int>* log;
        int id;
        // The destructor writes through log, so the vector must outlive the action; the new stroke
        // below destroys both actions while it still exists.
        ~CNoted() override { log->push_back(id); }
    };
    std::vector<int> deleted;
    Stroke({{0, 0}}, 1);
    for (int id = 2; id <= 3; ++id) {
        auto action = std::make_unique<CNoted>();
        action->log = &deleted;
        action->id = id;
        g_history.push_back(std::move(action));
        // Pushing straight into g_history bypasses BeginEditAction, so the count is brought up by
        // hand; otherwise the two undos would not reach these actions.
        g_doneCount = uint32_t(g_history.size());
    }
    UndoLastAction();
    UndoLastAction();
    CEditAction* first = g_history[0].get();
    CCellEditAction* fourth = Stroke({{1, 0}}, 4);
    EXPECT_EQ(deleted, (std::vector<int>{3, 2}));
    ASSERT_EQ(g_history.size(), 2u);
    EXPECT_EQ(g_history[0].get(), first);
    EXPECT_EQ(g_history[1].get(), fourth);
    EXPECT_EQ(g_doneCount, 2u);
}

TEST_F(CHistoryTest, ThreeStrokesTwoUndosAndANewStroke) {
    Stroke({{0, 0}}, 1);
    Stroke({{0, 0}, {1, 0}}, 2);
    Stroke({{1, 0}}, 3);
    UndoLastAction();
    UndoLastAction();
    // The first undo returns cell (1, 0) from 3 to 2, the second returns it to 0 and cell (0, 0)
    // from 2 to 1.
    EXPECT_EQ(doc->Cell(0, 0), 1);
    EXPECT_EQ(doc->Cell(1, 0), 0);
    Stroke({{2, 0}}, 4);
    // The two undone strokes are gone, leaving the first and the new one.
    EXPECT_EQ(g_history.size(), 2u);
    EXPECT_EQ(g_doneCount, 2u);
    UndoLastAction();
    UndoLastAction();
    EXPECT_EQ(doc->Cell(0, 0), 0);
    EXPECT_EQ(doc->Cell(2, 0), 0);
    UndoLastAction();
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(CHistoryTest, UndoDuringAStrokeSendsTheRestOfItNowhere) {
    Stroke({{5, 5}}, 1);
    CCellEditAction* stroke = BeginEditAction();
    stroke->RecordCell(0, 0, 7);
    ApplyCurrentAction();
    stroke->RecordCell(1, 0, 7);
    ApplyCurrentAction();
    UndoLastAction();  // Ctrl+Z with the button held
    // Both cells go back in one undo although they were applied separately, because they belong to
    // one action.
    EXPECT_EQ(doc->Cell(0, 0), 0);
    EXPECT_EQ(doc->Cell(1, 0), 0);
    // The undone stroke stays in g_history until the next action begins, so this pointer is still
    // valid to record into.
    EXPECT_EQ(g_currentAction, stroke);

    // The older stroke is the last applied one now; it is written again, not the current one.
    doc->SetCell(5, 5, 99);  // an unrecorded write, as a paste makes
    g_currentAction->RecordCell(2, 0, 7);
    ApplyCurrentAction();
    EXPECT_EQ(doc->Cell(2, 0), 0);
    // Applying the older stroke again overwrites the 99 with its recorded 1.
    EXPECT_EQ(doc->Cell(5, 5), 1);
    EXPECT_EQ(g_doneCount, 1u);

    UndoLastAction();  // with nothing applied the moves apply nothing at all
    g_currentAction->RecordCell(3, 0, 7);
    ApplyCurrentAction();
    EXPECT_EQ(doc->Cell(3, 0), 0);
    EXPECT_EQ(doc->Cell(5, 5), 0);

    BeginEditAction();  // drops both undone actions
    EXPECT_EQ(g_history.size(), 1u);
}

// An action keeps coordinates and values, not the map they came from, so the old 2 replaces the 50
// in the newly registered map and the first map keeps its 8.
TEST_F(CHistoryTest, UndoAfterAnotherMapIsOpenWritesTheRecordedOldValues) {
    doc->SetCell(4, 4, 2);
    Stroke({{4, 4}}, 8);
    auto other = std::make_unique<CTessellorDoc>();
    other->SetCell(4, 4, 50);
    RegisterMapDocument(other.get());  // the history finds the grid anew at every access
    UndoLastAction();
    EXPECT_EQ(other->Cell(4, 4), 2);
    EXPECT_EQ(doc->Cell(4, 4), 8);
}

// The undo uses up the empty action, so the earlier stroke stays applied and its cell keeps the 1.
TEST_F(CHistoryTest, EmptyActionIsOneStep) {
    Stroke({{0, 0}}, 1);
    BeginEditAction();
    ApplyCurrentAction();
    UndoLastAction();
    EXPECT_EQ(doc->Cell(0, 0), 1);
    EXPECT_EQ(g_doneCount, 1u);
}

TEST_F(CHistoryTest, WithoutADocumentNothingIsReadOrWritten) {
    RegisterMapDocument(nullptr);
    CCellEditAction* action = BeginEditAction();
    action->RecordCell(0, 0, 5);
    ApplyCurrentAction();
    UndoLastAction();
    // With no grid to read an old value from, the record is dropped and not kept for a later
    // document.
    EXPECT_TRUE(action->ApplyList().empty());
    EXPECT_EQ(action->RecordedCells(), 0u);
    RegisterMapDocument(doc.get());
    EXPECT_EQ(doc->Cell(0, 0), 0);
}

TEST_F(CHistoryTest, CellsOutsideTheGridAreDropped) {
    CCellEditAction* action = BeginEditAction();
    // Valid coordinates run from 0 to 1022 on both axes; the last pair is out of range on both at
    // once.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {1023, 0}, {0, 1023}, {INT32_MIN, INT32_MAX}})
        action->RecordCell(x, y, 5);
    // The far corner is the one record that must be kept.
    action->RecordCell(1022, 1022, 5);
    ApplyCurrentAction();
    EXPECT_EQ(action->RecordedCells(), 1u);
    EXPECT_EQ(doc->Cell(1022, 1022), 5);
}

TEST_F(CHistoryTest, ClearDeletesEverything) {
    Stroke({{0, 0}}, 1);
    Stroke({{0, 0}}, 2);
    UndoLastAction();
    ClearEditHistory();
    EXPECT_TRUE(g_history.empty());
    EXPECT_EQ(g_doneCount, 0u);
    // The action it pointed to is deleted along with the history, so it has to be reset.
    EXPECT_EQ(g_currentAction, nullptr);
    // Clearing does not undo: the grid keeps the first stroke's 1, which the undo before it had
    // restored.
    EXPECT_EQ(doc->Cell(0, 0), 1);
    UndoLastAction();
    EXPECT_EQ(messages.size(), 1u);
}
