#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/view/line_trace.h"

namespace {

std::vector<CellPoint> Trace(int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
    std::vector<CellPoint> cells;
    TraceLine(sx, sy, ex, ey, [&](const CellPoint& c) { cells.push_back(c); });
    return cells;
}

struct TraceCase {
    const char* name;
    CellPoint start;
    CellPoint end;
    std::vector<CellPoint> cells;
};
void PrintTo(const TraceCase& c, std::ostream* os) { *os << c.name; }

class CLineTraceCases : public testing::TestWithParam<TraceCase> {};

TEST_P(CLineTraceCases, VisitsTheseCellsInOrder) {
    const TraceCase& c = GetParam();
    EXPECT_EQ(Trace(c.start.x, c.start.y, c.end.x, c.end.y), c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CLineTraceCases,
    testing::Values(
        // The first step is always taken: out to the right neighbour and back.
        TraceCase{"StartIsEnd", {4, 7}, {4, 7}, {{4, 7}, {5, 7}, {4, 7}}},
        TraceCase{"Horizontal", {0, 0}, {5, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        TraceCase{"Vertical", {0, 0}, {0, 5}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}},
        TraceCase{"Diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        TraceCase{"LeftAndDown", {3, 0}, {0, 5}, {{3, 0}, {2, 1}, {2, 2}, {1, 3}, {1, 4}, {0, 5}}},
        TraceCase{"BackwardsHorizontal", {5, 2}, {2, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}}},
        TraceCase{"UpAndLeft", {2, 2}, {0, 0}, {{2, 2}, {1, 1}, {0, 0}}},
        TraceCase{"NegativeCells", {-2, -1}, {-4, -1}, {{-2, -1}, {-3, -1}, {-4, -1}}}),
    [](const testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

TEST(LineTrace, StopsAfterOneHundredStepsShortOfAFarEnd) {
    const auto cells = Trace(0, 0, 150, 0);
    ASSERT_EQ(cells.size(), 101u);
    for (int32_t i = 0; i <= 100; ++i) EXPECT_EQ(cells[i], (CellPoint{i, 0}));
}

TEST(LineTrace, EndsOnTheEndAfterTheLongerAxisInSteps) {
    // Every direction and slope within reach: one cell along the longer axis per step.
    for (int32_t ex = -12; ex <= 12; ++ex) {
        for (int32_t ey = -12; ey <= 12; ++ey) {
            if (ex == 0 && ey == 0) continue;
            const auto cells = Trace(0, 0, ex, ey);
            const size_t steps = size_t(std::max(std::abs(ex), std::abs(ey)));
            ASSERT_EQ(cells.size(), steps + 1) << ex << "," << ey;
            EXPECT_EQ(cells.back(), (CellPoint{ex, ey}));
        }
    }
}

TEST(DistanceToLine, AlwaysCarriesTheOffsetInTheSlope) {
    // On the line through (0,0) and (1,1) the slope is 1 / 1.00001, not 1, so (10,10) lies
    // slightly off it.
    const double m = 1 / 1.00001;
    EXPECT_DOUBLE_EQ(DistanceToLine(0, 0, 1, 1, 10, 10), (10 - m * 10) / std::sqrt(m * m + 1));
    EXPECT_GT(DistanceToLine(0, 0, 1, 1, 10, 10), 0.0);
    // A vertical line gets a very steep slope instead of a division by zero.
    EXPECT_NEAR(DistanceToLine(0, 0, 0, 5, 3, 2), 3.0, 1e-4);
    // Distances are never negative, on either side.
    EXPECT_DOUBLE_EQ(DistanceToLine(0, 0, 4, 0, 1, -2), 2.0);
    EXPECT_DOUBLE_EQ(DistanceToLine(0, 0, 4, 0, 1, 2), 2.0);
}

TEST(NextLineCell, OfEquallyNearCandidatesTheLaterWins) {
    // On the degenerate line of start == end (0,0) the distance is |y|.
    // From (0,-1): (1,-1) is 1 away, (0,0) and the later diagonal (1,0) both 0.
    EXPECT_EQ(NextLineCell(0, 0, 0, 0, 0, -1), (CellPoint{1, 0}));
    // From (-1,-1): (0,-1) is 1 away, (-1,0) and the later diagonal (0,0) both 0.
    EXPECT_EQ(NextLineCell(0, 0, 0, 0, -1, -1), (CellPoint{0, 0}));
}

TEST(NextLineCell, StepsTowardTheEndOnEachAxis) {
    // In the end's column the x sign is +1; past it, -1.
    EXPECT_EQ(NextLineCell(0, 0, 0, 5, 0, 2), (CellPoint{0, 3}));
    EXPECT_EQ(NextLineCell(0, 0, -5, -5, -2, -2), (CellPoint{-3, -3}));
}

}  // namespace
