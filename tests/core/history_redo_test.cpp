// Redo against the history's rules: undone actions wait until a new one begins, and a redo
// puts back exactly what the action wrote.
#include <algorithm>

#include "core/clipboard/paste_action.h"
#include "core/history/block_edit_action.h"
#include "history_test_fixture.h"

namespace {

using RedoTest = CHistoryTest;

TEST_F(RedoTest, RedoWithNothingUndoneDoesNothingAndSaysNothing) {
    EXPECT_FALSE(CanRedo());
    EXPECT_FALSE(RedoLastUndoneAction());
    Stroke({{0, 0}}, 1);
    EXPECT_FALSE(RedoLastUndoneAction());
    EXPECT_EQ(g_doneCount, 1u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(RedoTest, ACellRecordedTwiceIsRedoneToItsLastValue) {
    doc->SetCell(1, 1, 3);
    CCellEditAction* action = BeginEditAction();
    action->RecordCell(1, 1, 5);
    ApplyCurrentAction();
    action->RecordCell(1, 1, 6);
    ApplyCurrentAction();
    UndoLastAction();
    ASSERT_TRUE(CanRedo());
    EXPECT_TRUE(RedoLastUndoneAction());
    EXPECT_EQ(doc->Cell(1, 1), 6);
    EXPECT_FALSE(CanRedo());
    UndoLastAction();
    EXPECT_EQ(doc->Cell(1, 1), 3);
}

// Three strokes, two undos: both can be redone in order until a new stroke deletes what is
// still undone.
TEST_F(RedoTest, RedoWalksForwardUntilANewStrokeDeletesTheRest) {
    Stroke({{0, 0}}, 1);
    Stroke({{0, 0}, {1, 0}}, 2);
    Stroke({{1, 0}}, 3);
    UndoLastAction();
    UndoLastAction();
    EXPECT_EQ(doc->Cell(0, 0), 1);
    EXPECT_EQ(doc->Cell(1, 0), 0);
    EXPECT_TRUE(RedoLastUndoneAction());
    EXPECT_EQ(doc->Cell(0, 0), 2);
    EXPECT_EQ(doc->Cell(1, 0), 2);
    EXPECT_EQ(g_doneCount, 2u);
    EXPECT_TRUE(CanRedo());

    Stroke({{2, 0}}, 4);
    EXPECT_FALSE(CanRedo());
    EXPECT_EQ(g_history.size(), 3u);
    EXPECT_EQ(doc->Cell(1, 0), 2);  // the third stroke is gone for good
    UndoLastAction();
    UndoLastAction();
    UndoLastAction();
    EXPECT_TRUE(RedoLastUndoneAction());
    EXPECT_TRUE(RedoLastUndoneAction());
    EXPECT_TRUE(RedoLastUndoneAction());
    EXPECT_FALSE(RedoLastUndoneAction());
    EXPECT_EQ(doc->Cell(0, 0), 2);
    EXPECT_EQ(doc->Cell(1, 0), 2);
    EXPECT_EQ(doc->Cell(2, 0), 4);
}

// Undo pressed with the button held: the stroke records nothing more, so a redo writes only
// the cells it showed; after the redo it records again.
TEST_F(RedoTest, AStrokeUndoneMidwayRecordsNothingUntilRedone) {
    CCellEditAction* stroke = BeginEditAction();
    EXPECT_EQ(RecordingAction(), stroke);
    stroke->RecordCell(0, 0, 7);
    ApplyCurrentAction();
    UndoLastAction();
    EXPECT_EQ(RecordingAction(), nullptr);
    EXPECT_EQ(g_currentAction, stroke);
    RedoLastUndoneAction();
    EXPECT_EQ(RecordingAction(), stroke);
    EXPECT_EQ(doc->Cell(0, 0), 7);
}

TEST_F(RedoTest, AnEmptyStepIsRedoneAsOneStepThatWritesNothing) {
    Stroke({{0, 0}}, 1);
    BeginEditAction();
    UndoLastAction();
    EXPECT_FALSE(RedoLastUndoneAction());
    EXPECT_EQ(g_doneCount, 2u);
}

TEST_F(RedoTest, RedoAfterAnotherMapIsOpenWritesIntoIt) {
    Stroke({{4, 4}}, 8);
    UndoLastAction();
    auto other = std::make_unique<CTessellorDoc>();
    RegisterMapDocument(other.get());
    RedoLastUndoneAction();
    EXPECT_EQ(other->Cell(4, 4), 8);
    RegisterMapDocument(doc.get());
}

// A block of 2 x 3 cells, row by row, as the clipboard carries it.
std::vector<uint8_t> Block(uint16_t w, uint16_t h, uint16_t first) {
    std::vector<uint8_t> bytes = {uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8)};
    for (uint16_t i = 0; i < w * h; ++i) {
        bytes.push_back(uint8_t(first + i));
        bytes.push_back(0);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

TEST_F(RedoTest, APasteIsOneActionUndoneAndRedoneWhole) {
    for (uint32_t x = 0; x < 8; ++x)
        for (uint32_t y = 0; y < 8; ++y) doc->SetCell(x, y, uint16_t(100 + 10 * x + y));
    Stroke({{3, 3}}, 9);
    const std::vector<uint8_t> block = Block(2, 3, 1);
    bool wrote = false;
    ASSERT_EQ(PasteMapBlockAsAction(*doc, block.data(), block.size(), 2, 2, wrote),
              BlockPaste::Pasted);
    EXPECT_TRUE(wrote);
    EXPECT_EQ(g_history.size(), 2u);
    EXPECT_EQ(doc->Cell(3, 3), 4);          // block cell (1, 1)
    EXPECT_EQ(RecordingAction(), nullptr);  // a stroke begun before it records no more

    UndoLastAction();
    for (uint32_t x = 2; x <= 3; ++x)
        for (uint32_t y = 2; y <= 4; ++y)
            EXPECT_EQ(doc->Cell(x, y), x == 3 && y == 3 ? 9 : 100 + 10 * x + y) << x << "," << y;
    RedoLastUndoneAction();
    for (uint16_t j = 0; j < 3; ++j)
        for (uint16_t i = 0; i < 2; ++i) EXPECT_EQ(doc->Cell(2 + i, 2 + j), 1 + i + 2 * j);
    UndoLastAction();
    UndoLastAction();
    EXPECT_EQ(doc->Cell(3, 3), 133);
}

// Cut at the grid's edge, as the paste itself is; a refused block adds nothing.
TEST_F(RedoTest, APasteAtTheGridsEdgeRecordsOnlyWhatItWrote) {
    const std::vector<uint8_t> block = Block(5, 1, 1);
    bool wrote = false;
    PasteMapBlockAsAction(*doc, block.data(), block.size(), 1020, 0, wrote);
    EXPECT_TRUE(wrote);
    UndoLastAction();
    for (uint32_t x = 1020; x < 1023; ++x) EXPECT_EQ(doc->Cell(x, 0), 0);
    RedoLastUndoneAction();
    EXPECT_EQ(doc->Cell(1022, 0), 3);

    const std::vector<uint8_t> cut(block.begin(), block.begin() + 6);
    EXPECT_EQ(PasteMapBlockAsAction(*doc, cut.data(), cut.size(), 0, 0, wrote),
              BlockPaste::TooShort);
    EXPECT_FALSE(wrote);
    PasteMapBlockAsAction(*doc, block.data(), block.size(), 1023, 0, wrote);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(g_history.size(), 1u);
}

// A new action deletes the stroke undone under it; the stroke must not be left current.
TEST_F(RedoTest, APushedActionClearsAnUndoneCurrentStroke) {
    BeginEditAction()->RecordCell(0, 0, 1);
    ApplyCurrentAction();
    UndoLastAction();
    PushAppliedAction(std::make_unique<CBlockEditAction>(0, 0, 1, 1));
    EXPECT_EQ(g_currentAction, nullptr);
    EXPECT_EQ(g_history.size(), 1u);
}

}  // namespace
