// The fill against a plain flood fill, cell by cell, on random maps; then undone and redone.
#include <deque>
#include <random>
#include <vector>

#include "core/view/fill_edit.h"
#include "history_test_fixture.h"

namespace {

// The reference: breadth first, one cell at a time, over the walk range.
std::vector<uint16_t> ReferenceFill(const CTessellorDoc& doc, CellPoint start, uint16_t chip,
                                    bool everywhere) {
    const int32_t lastX = int32_t(LastWalked(doc.m_mapWidth));
    const int32_t lastY = int32_t(LastWalked(doc.m_mapHeight));
    std::vector<uint16_t> cells(doc.m_cells.begin(), doc.m_cells.end());
    auto at = [&](int32_t x, int32_t y) -> uint16_t& { return cells[CellIndex(x, y)]; };
    const uint16_t target = at(start.x, start.y);
    if (everywhere) {
        for (int32_t x = 0; x <= lastX; ++x)
            for (int32_t y = 0; y <= lastY; ++y)
                if (at(x, y) == target) at(x, y) = chip;
        return cells;
    }
    std::deque<CellPoint> queue{start};
    at(start.x, start.y) = chip;
    while (!queue.empty()) {
        const CellPoint c = queue.front();
        queue.pop_front();
        const CellPoint next[] = {{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}};
        for (const CellPoint n : next) {
            if (n.x < 0 || n.y < 0 || n.x > lastX || n.y > lastY || at(n.x, n.y) != target)
                continue;
            at(n.x, n.y) = chip;
            queue.push_back(n);
        }
    }
    return cells;
}

struct FillCase {
    const char* name;
    uint32_t seed;
    uint32_t width;   // W: columns 0..W are walked
    uint32_t height;  // H
    uint16_t values;  // cells hold 0..values-1, so areas of one value touch
    bool everywhere;  // Shift held
};

const FillCase CASES[] = {
    {"two_values_small", 1, 16, 16, 2, false},
    {"three_values_wide", 2, 60, 9, 3, false},
    {"one_column", 3, 0, 40, 2, false},
    {"one_row", 4, 40, 0, 2, false},
    // Runs longer than the walk's blocks of cells, and rows ending mid-block.
    {"mostly_one_value", 5, 100, 77, 2, false},
    {"many_values", 6, 30, 30, 8, false},
    {"whole_grid", 7, 1022, 1022, 2, false},
    {"past_the_grid", 8, 5000, 5000, 3, false},
    {"shift_replace", 9, 50, 40, 3, true},
    {"shift_whole_grid", 10, 1022, 1022, 4, true},
};

class FloodFillTest : public CHistoryTest, public ::testing::WithParamInterface<FillCase> {};

// Cells beyond the walk range carry values too: the fill must never reach them.
void RandomCells(CTessellorDoc& doc, const FillCase& c, std::mt19937& random) {
    std::uniform_int_distribution<int> value(0, c.values - 1);
    // Mostly one value, with the others sprinkled, so the areas are large and winding.
    std::bernoulli_distribution sprinkle(c.values == 2 && c.seed == 5 ? 0.1 : 0.45);
    for (uint16_t& cell : doc.m_cells) cell = sprinkle(random) ? uint16_t(value(random)) : 0;
}

TEST_P(FloodFillTest, FillsWhatAPlainFloodFillFillsAndUndoesAndRedoesIt) {
    const FillCase& c = GetParam();
    std::mt19937 random(c.seed);
    doc->m_mapWidth = c.width;
    doc->m_mapHeight = c.height;
    RandomCells(*doc, c, random);
    std::uniform_int_distribution<int32_t> column(0, int32_t(LastWalked(c.width)));
    std::uniform_int_distribution<int32_t> row(0, int32_t(LastWalked(c.height)));
    std::vector<CellSpan> spans;
    for (int click = 0; click < 4; ++click) {
        const CellPoint start{column(random), row(random)};
        const uint16_t chip = uint16_t(c.values + click);  // never the clicked value
        ASSERT_TRUE(FillChangesCells(*doc, start, chip));
        const std::vector<uint16_t> before(doc->m_cells.begin(), doc->m_cells.end());
        const std::vector<uint16_t> expected = ReferenceFill(*doc, start, chip, c.everywhere);

        CCellEditAction* action = BeginEditAction();
        RecordFill(*action, *doc, start, chip,
                   c.everywhere ? FillReach::Everywhere : FillReach::Connected, spans);
        size_t changed = 0;
        for (size_t i = 0; i < before.size(); ++i) changed += before[i] != expected[i];
        EXPECT_EQ(action->RecordedCells(), changed) << "each cell once, click " << click;
        ApplyCurrentAction();
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), doc->m_cells.begin()))
            << "click " << click << " at " << start.x << "," << start.y;
        ASSERT_TRUE(UndoLastAction());
        ASSERT_TRUE(std::equal(before.begin(), before.end(), doc->m_cells.begin()));
        ASSERT_TRUE(RedoLastUndoneAction());
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), doc->m_cells.begin()));
    }
}

INSTANTIATE_TEST_SUITE_P(RandomMaps, FloodFillTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using FillClickTest = CHistoryTest;

// A click that would change nothing, or lands outside the map, is no fill at all.
TEST_F(FillClickTest, OnlyACellOfTheMapHoldingAnotherValueIsFilled) {
    doc->m_mapWidth = 16;
    doc->m_mapHeight = 10;
    doc->SetCell(3, 3, 5);
    const struct {
        CellPoint cell;
        uint16_t chip;
        bool fills;
    } clicks[] = {
        {{3, 3}, 5, false},  {{3, 3}, 6, true},   {{16, 10}, 1, true}, {{17, 0}, 1, false},
        {{0, 11}, 1, false}, {{-1, 0}, 1, false}, {{0, 0}, 0, false},
    };
    for (const auto& click : clicks)
        EXPECT_EQ(FillChangesCells(*doc, click.cell, click.chip), click.fills)
            << click.cell.x << "," << click.cell.y << " with " << click.chip;
}

}  // namespace
