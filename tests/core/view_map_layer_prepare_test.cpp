// The one write the map layer's callers make before drawing: a chip bitmap width of 0 becomes
// 16 when the paint reaches a cell of the walk range, and only then.
#include <gtest/gtest.h>

#include <memory>

#include "core/doc/tessellor_doc.h"
#include "core/view/map_layer_prepare.h"

namespace {

struct PrepareCase {
    const char* name;
    uint32_t bitmapWidth, chipWidth;
    PixelRect clip;
    uint32_t expected;
};
void PrintTo(const PrepareCase& c, std::ostream* os) { *os << c.name; }

class MapLayerPrepare : public testing::TestWithParam<PrepareCase> {};

// Map 4 x 3 of 16-pixel chips: columns 0..4 cover map pixels 0..79, rows 0..3 pixels 0..63.
TEST_P(MapLayerPrepare, SetsSixteenOnlyWhenACellIsPainted) {
    const PrepareCase& c = GetParam();
    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_mapWidth = 4;
    doc->m_mapHeight = 3;
    doc->m_chipWidth = c.chipWidth;
    doc->m_chipBitmapWidth = c.bitmapWidth;
    PrepareMapLayer(*doc, c.clip);
    EXPECT_EQ(doc->m_chipBitmapWidth, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, MapLayerPrepare,
    testing::Values(PrepareCase{"OnACell", 0, 16, {20, 20, 21, 21}, 16},
                    PrepareCase{"StartsInColumnW", 0, 16, {79, 0, 400, 10}, 16},
                    PrepareCase{"StartsInRowH", 0, 16, {0, 63, 10, 400}, 16},
                    // Right of or below the walk range, as when the window is wider than the map.
                    PrepareCase{"RightOfTheMap", 0, 16, {80, 0, 400, 60}, 0},
                    PrepareCase{"BelowTheMap", 0, 16, {0, 64, 60, 400}, 0},
                    PrepareCase{"Empty", 0, 16, {20, 20, 20, 40}, 0},
                    PrepareCase{"WidthAlreadySet", 7, 16, {0, 0, 80, 64}, 7},
                    // Never set by the size dialog; must not divide by it.
                    PrepareCase{"ZeroChipWidth", 0, 0, {0, 0, 80, 64}, 0}),
    [](const testing::TestParamInfo<PrepareCase>& info) { return info.param.name; });

}  // namespace
