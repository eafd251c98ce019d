// Column records and single-cell records in one action keep their recording order.
#include <cstring>

#include "history_test_fixture.h"

namespace {

// Every cell distinct, so a value written back to the wrong cell shows.
void FillDistinct(CTessellorDoc& d) {
    for (uint32_t x = 0; x < 8; ++x)
        for (uint32_t y = 0; y < 16; ++y) d.SetCell(x, y, uint16_t(1000 + x * 100 + y));
}

bool SameGrid(const CTessellorDoc& a, const CTessellorDoc& b) {
    return std::memcmp(a.m_cells, b.m_cells, GRID_BYTES) == 0;
}

}  // namespace

TEST_F(CHistoryTest, CellRecordedByARunAndAgainSinglyUndoesToItsValueBeforeTheRun) {
    FillDistinct(*doc);
    CCellEditAction* action = BeginEditAction();
    action->RecordColumn(3, 2, 6, 1);
    ApplyCurrentAction();
    action->RecordCell(3, 4, 2);  // its old value is now the run's 1
    action->RecordCell(5, 0, 3);
    action->RecordColumn(5, 0, 1, 4);  // recorded singly, then by a run
    ApplyCurrentAction();

    EXPECT_EQ(action->UndoList(),
              (std::vector<uint16_t>{1302, 1303, 1304, 1305, 1306, 1, 1500, 1500, 1501}));
    EXPECT_EQ(doc->Cell(3, 3), 1);
    EXPECT_EQ(doc->Cell(3, 4), 2);
    EXPECT_EQ(doc->Cell(5, 0), 4);
    EXPECT_EQ(doc->Cell(5, 1), 4);
    EXPECT_EQ(doc->Cell(3, 7), 1307);  // past the run's end

    UndoLastAction();
    auto before = std::make_unique<CTessellorDoc>();
    FillDistinct(*before);
    EXPECT_TRUE(SameGrid(*doc, *before));
}

// One record: a column from yFirst to yLast (a single cell when they meet), optionally
// applied straight after.
struct Step {
    int32_t x, yFirst, yLast;
    uint16_t value;
    bool apply;
};

struct RunCase {
    const char* name;
    std::vector<Step> steps;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class CHistoryRunsTest : public CHistoryTest, public ::testing::WithParamInterface<RunCase> {};

// Recorded as runs and applied from the first new record, the steps must give the grid and
// the undo of the same cells recorded one by one and applied whole.
TEST_P(CHistoryRunsTest, GiveTheGridOfTheSameCellsRecordedOneByOne) {
    auto reference = std::make_unique<CTessellorDoc>();
    FillDistinct(*doc);
    FillDistinct(*reference);

    CCellEditAction* runs = BeginEditAction();
    size_t applied = 0;
    for (const Step& s : GetParam().steps) {
        if (s.yFirst == s.yLast)
            runs->RecordCell(s.x, s.yFirst, s.value);
        else
            runs->RecordColumn(s.x, s.yFirst, s.yLast, s.value);
        if (s.apply) applied = ApplyCurrentActionFrom(applied);
    }
    ApplyCurrentActionFrom(applied);

    RegisterMapDocument(reference.get());
    CCellEditAction* cells = BeginEditAction();
    for (const Step& s : GetParam().steps) {
        for (int32_t y = s.yFirst; y <= s.yLast; ++y) cells->RecordCell(s.x, y, s.value);
        if (s.apply) ApplyCurrentAction();
    }
    ApplyCurrentAction();
    EXPECT_EQ(runs->UndoList(), cells->UndoList());
    EXPECT_TRUE(SameGrid(*doc, *reference));

    // Undo the reference first, then the runs, each on its own grid.
    UndoLastAction();
    RegisterMapDocument(doc.get());
    UndoLastAction();
    auto before = std::make_unique<CTessellorDoc>();
    FillDistinct(*before);
    EXPECT_TRUE(SameGrid(*reference, *before));
    EXPECT_TRUE(SameGrid(*doc, *before));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, CHistoryRunsTest,
    ::testing::Values(RunCase{"SingleInsideAnAppliedRun", {{3, 0, 9, 1, true}, {3, 5, 5, 2, true}}},
                      RunCase{"RunOverAnAppliedSingle", {{3, 5, 5, 2, true}, {3, 0, 9, 1, true}}},
                      // Without an apply between, the later record's old value is the grid's own.
                      RunCase{"SingleInsideARunNotYetApplied",
                              {{3, 0, 9, 1, false}, {3, 5, 5, 2, false}}},
                      RunCase{"OverlappingRunsAndSinglesAcrossColumns",
                              {{2, 0, 5, 1, true},
                               {3, 1, 1, 4, false},
                               {2, 3, 8, 2, true},
                               {3, 0, 2, 3, false},
                               {2, 4, 4, 5, true},
                               {3, 1, 1, 6, true},
                               {2, 0, 15, 7, false}}},
                      // Rows past the grid's edges are dropped from the run, not shifted into it.
                      RunCase{"RunsCutAtTheGridEdges",
                              {{1, -3, 2, 8, true},
                               {1, 0, 0, 9, true},
                               {6, 1020, 1030, 8, true},
                               {6, 1022, 1022, 9, false}}}),
    [](const auto& info) { return std::string(info.param.name); });
