// Whether a paint reaches a cell of the walk range (only then does the view turn a chip
// bitmap width of 0 into 16).
#include <gtest/gtest.h>

#include <memory>

#include "core/doc/tessellor_doc.h"
#include "core/view/map_layer_cells.h"

namespace {

struct CellsCase {
    const char* name;
    uint32_t chipWidth;
    PixelRect clip;
    bool drawsCells;
};
void PrintTo(const CellsCase& c, std::ostream* os) { *os << c.name; }

class CMapLayerCells : public testing::TestWithParam<CellsCase> {};

// Map 4 x 3 of 16-pixel chips: columns 0..4 cover map pixels 0..79, rows 0..3 pixels 0..63.
TEST_P(CMapLayerCells, TellsWhetherTheClipReachesTheWalkRange) {
    const CellsCase& c = GetParam();
    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_mapWidth = 4;
    doc->m_mapHeight = 3;
    doc->m_chipWidth = c.chipWidth;
    EXPECT_EQ(MapLayerDrawsCells(*doc, c.clip), c.drawsCells);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, CMapLayerCells,
    testing::Values(CellsCase{"OnACell", 16, {20, 20, 21, 21}, true},
                    CellsCase{"StartsInColumnW", 16, {79, 0, 400, 10}, true},
                    CellsCase{"StartsInRowH", 16, {0, 63, 10, 400}, true},
                    CellsCase{"ReachesPastTheTopLeft", 16, {-5, -9, 10, 10}, true},
                    // Right of or below the walk range, as when the window is wider than the map.
                    CellsCase{"RightOfTheMap", 16, {80, 0, 400, 60}, false},
                    CellsCase{"BelowTheMap", 16, {0, 64, 60, 400}, false},
                    CellsCase{"Empty", 16, {20, 20, 20, 40}, false},
                    // Never set by the size dialog; must not divide by it.
                    CellsCase{"ZeroChipWidth", 0, {0, 0, 80, 64}, false}),
    [](const testing::TestParamInfo<CellsCase>& info) { return info.param.name; });

}  // namespace
