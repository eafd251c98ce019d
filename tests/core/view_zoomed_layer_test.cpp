// The map at every zoom level against a plain reference: the map drawn one to one, then each
// screen pixel the map pixel under it (zoomed in) or the rounded average of the map pixels that
// land on it, those beyond the map black (zoomed out).
#include <gtest/gtest.h>

#include <vector>

#include "core/view/map_renderer.h"
#include "core/view/reduced_chips.h"
#include "core/view/zoomed_layer.h"
#include "map_layer_scenes.h"

namespace {

using map_layer_scenes::CTestBuffer;
using map_layer_scenes::NewDoc;
using map_layer_scenes::Sheet;

uint32_t Average(const std::vector<uint32_t>& pixels) {
    uint64_t r = 0, g = 0, b = 0;
    for (uint32_t p : pixels) {
        r += (p >> 16) & 0xFF;
        g += (p >> 8) & 0xFF;
        b += p & 0xFF;
    }
    const uint64_t n = pixels.size(), h = n / 2;
    return 0xFF000000u | uint32_t((r + h) / n) << 16 | uint32_t((g + h) / n) << 8 |
           uint32_t((b + h) / n);
}

// Screen pixel (sx, sy) of the reference.
uint32_t Reference(const CTestBuffer& map, int64_t sx, int64_t sy, ZoomLevel z) {
    const auto at = [&](int64_t x, int64_t y) {
        return map.Inside(x, y) ? map.At(x, y) : PIXEL_BLACK;
    };
    if (z.down == 1) return at(sx / z.up, sy / z.up);
    std::vector<uint32_t> block;
    for (int64_t y = sy * z.down; y < (sy + 1) * z.down; ++y)
        for (int64_t x = sx * z.down; x < (sx + 1) * z.down; ++x) block.push_back(at(x, y));
    return Average(block);
}

struct ZoomCase {
    const char* name;
    uint32_t chipWidth, chipHeight;
};
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class CZoomedLayer : public testing::TestWithParam<ZoomCase> {};

TEST_P(CZoomedLayer, EveryLevelMatchesTheScaledOneToOneMap) {
    const ZoomCase& c = GetParam();
    auto doc = NewDoc();
    doc->m_mapWidth = 9;
    doc->m_mapHeight = 6;
    doc->m_chipWidth = c.chipWidth;
    doc->m_chipHeight = c.chipHeight;
    CTestBuffer sheet = Sheet(int32_t(c.chipWidth * 5 + 3), int32_t(c.chipHeight * 4));
    // Distinct colours rather than distinct numbers, so averages differ too.
    for (int32_t y = 0; y < sheet.buf.height; ++y)
        for (int32_t x = 0; x < sheet.buf.width; ++x)
            sheet.At(x, y) = 0xFF000000u | uint32_t((x * 37) & 255) << 16 |
                             uint32_t((y * 53) & 255) << 8 | uint32_t((x * y) & 255);
    sheet.buf.contentKey = 77;
    doc->m_chipBitmapWidth = uint32_t(sheet.buf.width);
    for (uint32_t x = 0; x <= 10; ++x)
        for (uint32_t y = 0; y <= 7; ++y) doc->SetCell(x, y, uint16_t((x * 7 + y * 3) % 23));
    const int32_t mapW = int32_t(10 * c.chipWidth), mapH = int32_t(7 * c.chipHeight);
    CTestBuffer map(mapW, mapH, PIXEL_BLACK);
    // Without a key the one-to-one map takes the plain path, which the map layer's own tests
    // hold against a pixel-by-pixel drawing.
    PixelBuffer plain = sheet.buf;
    plain.contentKey = 0;
    DrawMapLayer(*doc, &plain, map.buf, PixelRect{0, 0, mapW, mapH}, 0, 0);

    for (const ZoomLevel z : ZOOM_LEVELS) {
        SCOPED_TRACE(testing::Message() << z.up << "/" << z.down);
        // Scrolled by a few screen pixels, into a window smaller than the zoomed map at most
        // levels.
        const int64_t ox = 3, oy = 2;
        CTestBuffer dst(90, 70, PIXEL_BLACK);
        const PixelRect clip{int32_t(ox), int32_t(oy), int32_t(ox + 90), int32_t(oy + 70)};
        DrawMapLayerAt(*doc, &sheet.buf, dst.buf, clip, ox, oy, z);
        int wrong = 0;
        for (int64_t y = 0; y < 70 && wrong < 5; ++y)
            for (int64_t x = 0; x < 90 && wrong < 5; ++x)
                if (dst.At(x, y) != Reference(map, x + ox, y + oy, z)) {
                    ADD_FAILURE() << "screen pixel " << x + ox << ", " << y + oy;
                    ++wrong;
                }
        // The previews' chips, cell by cell, land on the same pixels where no screen pixel
        // mixes two cells.
        if (z.down == 1 || (c.chipWidth % z.down == 0 && c.chipHeight % z.down == 0)) {
            CTestBuffer chips(90, 70, PIXEL_BLACK);
            for (int64_t x = 0; x <= 9; ++x)
                for (int64_t y = 0; y <= 6; ++y)
                    DrawChipAt(*doc, &sheet.buf, chips.buf, doc->Cell(uint32_t(x), uint32_t(y)), x,
                               y, ox, oy, z);
            EXPECT_EQ(chips.store, dst.store);
        }
        // Nothing outside the destination is written.
        for (size_t i = 0; i < size_t(dst.buf.stride); ++i)
            ASSERT_EQ(dst.store[i], map_layer_scenes::SENTINEL);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ChipSizes, CZoomedLayer,
    testing::Values(ZoomCase{"Chips16", 16, 16},  // reduced at every level out
                    ZoomCase{"Chips12", 12,
                             12},                // reduced by 2 and 4, averaged across cells beyond
                    ZoomCase{"Chips8x3", 8, 3},  // never reduced: the height divides by nothing
                    ZoomCase{"Chips1", 1, 1}),   // many cells to a screen pixel
    [](const testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

TEST(ReducedChips, AreTheSheetsBlockAveragesAndFollowItsKey) {
    CTestBuffer sheet = Sheet(6, 4);
    sheet.buf.contentKey = 5;
    const PixelBuffer& half = ReducedChips(sheet.buf, 2);
    ASSERT_EQ(half.width, 3);
    ASSERT_EQ(half.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(half.bits[y * half.stride + x],
                      Average({sheet.At(2 * x, 2 * y), sheet.At(2 * x + 1, 2 * y),
                               sheet.At(2 * x, 2 * y + 1), sheet.At(2 * x + 1, 2 * y + 1)}));
    // Past the sheet's edge the block counts black, as a chip copy reads it.
    const PixelBuffer& quarter = ReducedChips(sheet.buf, 4);
    ASSERT_EQ(quarter.width, 2);
    std::vector<uint32_t> edge;
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) edge.push_back(x < 6 ? sheet.At(x, y) : PIXEL_BLACK);
    EXPECT_EQ(quarter.bits[1], Average(edge));

    // New pixels under a new key are reduced again; under no key, on every call.
    sheet.At(0, 0) = PIXEL_BLACK;
    sheet.buf.contentKey = 6;
    std::vector<uint32_t> corner = {PIXEL_BLACK, sheet.At(1, 0), sheet.At(0, 1), sheet.At(1, 1)};
    EXPECT_EQ(ReducedChips(sheet.buf, 2).bits[0], Average(corner));
    sheet.At(1, 0) = PIXEL_BLACK;
    sheet.buf.contentKey = 0;
    corner[1] = PIXEL_BLACK;
    EXPECT_EQ(ReducedChips(sheet.buf, 2).bits[0], Average(corner));
}

}  // namespace
