#include <cstring>

#include "history_test_fixture.h"

// The fill helper must leave the grid and the old values as the column-by-column full apply
// does.
TEST_F(CHistoryTest, ApplyFromGivesTheSameGridAndListsAsAFullApply) {
    auto reference = std::make_unique<CTessellorDoc>();
    for (CTessellorDoc* d : {doc.get(), reference.get()})
        for (uint32_t x = 0; x < 30; ++x) d->SetCell(x, x % 7, uint16_t(x + 100));

    // Overlapping rectangles inside one action record some cells twice.
    auto fill = [](bool fast) {
        CCellEditAction* action = BeginEditAction();
        size_t applied = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (int x = pass * 5; x < 20 + pass * 5; ++x) {
                for (int y = 0; y < 9; ++y) action->RecordCell(x, y, uint16_t(pass + 1));
                if (fast)
                    applied = ApplyCurrentActionFrom(applied);
                else
                    ApplyCurrentAction();
            }
        return applied;
    };
    const size_t applied = fill(true);
    EXPECT_EQ(applied, g_currentAction->ApplyList().size());
    const std::vector<uint16_t> fastOld = g_currentAction->UndoList();
    ClearEditHistory();
    RegisterMapDocument(reference.get());
    fill(false);
    EXPECT_EQ(std::memcmp(doc->m_cells, reference->m_cells, GRID_BYTES), 0);
    EXPECT_EQ(fastOld, g_currentAction->UndoList());
}

TEST_F(CHistoryTest, ApplyFromFollowsTheLastAppliedAction) {
    EXPECT_EQ(ApplyCurrentActionFrom(3), 3u);  // nothing applied: nothing happens
    CCellEditAction* first = Stroke({{0, 0}, {1, 0}}, 1);
    CCellEditAction* second = BeginEditAction();
    second->RecordCell(2, 0, 2);
    UndoLastAction();
    doc->SetCell(1, 0, 9);
    EXPECT_EQ(ApplyCurrentActionFrom(1), first->ApplyList().size());
    EXPECT_EQ(doc->Cell(1, 0), 1);
    EXPECT_EQ(doc->Cell(2, 0), 0);
    EXPECT_EQ(ApplyCurrentActionFrom(50), 2u);  // past the end writes nothing
}

TEST_F(CHistoryTest, RecordColumnRecordsLikeRecordCellCellByCell) {
    for (uint32_t y = 0; y < GRID_SIZE; ++y) doc->SetCell(7, y, uint16_t(y * 3));
    CCellEditAction* bulk = BeginEditAction();
    bulk->Reserve(10);
    bulk->RecordColumn(7, -2, 1030, 9);  // the rows outside the grid are dropped
    bulk->RecordColumn(-1, 0, 5, 9);
    bulk->RecordColumn(1023, 0, 5, 9);
    bulk->RecordColumn(7, 5, 4, 9);  // an empty range
    CCellEditAction* single = BeginEditAction();
    for (int32_t y = -2; y <= 1030; ++y) single->RecordCell(7, y, 9);
    EXPECT_EQ(bulk->UndoList(), single->UndoList());
    EXPECT_EQ(single->ApplyList().size(), GRID_SIZE);
    ASSERT_EQ(bulk->ApplyList().size(), 1u);  // the whole column is one record
    const CellChange& run = bulk->ApplyList()[0];
    EXPECT_EQ(run.x, 7);
    EXPECT_EQ(run.y, 0);
    EXPECT_EQ(run.count, GRID_SIZE);
    EXPECT_EQ(run.value, 9);
}
