/*
 * Checks the map drawing functions pixel by pixel on buffers in memory. DrawMapLayer is compared
 * with ReferenceMapLayer on random scenes, on a large map of one-pixel chips and after a change
 * between two paints; the other tests work out the expected cells and pixels by hand.
 * ExpectSameAsReference gives each renderer its own document, since preparing a scene can write
 * the chip bitmap width. The checks rely on a new buffer being filled with SENTINEL: a pixel still
 * holding it was not drawn, while PIXEL_BLACK is one drawn with no chip pixel behind it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/doc/tessellor_doc.h"
#include "core/map_layer_scenes.h"
#include "core/view/map_layer_cells.h"
#include "core/view/map_renderer.h"
#include "core/view/pixel_ops.h"

namespace {

using namespace map_layer_scenes;

// The map layer pixel by pixel, the slow and obvious way.
void ReferenceMapLayer(CTessellorDoc& doc, const CTestBuffer* chips, CTestBuffer& dst,
                       const PixelRect& clip, int32_t ox, int32_t oy) {
    // Signed 64-bit sizes let the positions below go negative and keep the products from wrapping.
    const int64_t cw = doc.m_chipWidth, ch = doc.m_chipHeight;
    if (clip.IsEmpty()) return;
    // Division truncates toward zero and the result is raised to 0: with 16-pixel chips a left
    // edge of -40 gives -2, then column 0.
    const int64_t x0 = std::max<int64_t>(clip.left / cw, 0);
    const int64_t y0 = std::max<int64_t>(clip.top / ch, 0);
    // The right edge is divided as it is, not less one, so 32 / 16 gives column 2. The limit is W
    // itself, so a map of width W has W + 1 columns to draw.
    const int64_t x1 = std::min<int64_t>(clip.right / cw, doc.m_mapWidth);
    const int64_t y1 = std::min<int64_t>(clip.bottom / ch, doc.m_mapHeight);
    if (x1 < x0 || y1 < y0) return;
    // Defaulted only after both early returns. A scene that draws no cell must keep its 0, because
    // the caller compares this field afterwards.
    if (doc.m_chipBitmapWidth == 0) doc.m_chipBitmapWidth = 16;
    const uint32_t perRow = doc.m_chipBitmapWidth / doc.m_chipWidth;
    for (int64_t x = x0; x <= x1; ++x) {
        for (int64_t y = y0; y <= y1; ++y) {
            const uint16_t v = doc.Cell(uint32_t(x), uint32_t(y));
            for (int64_t j = 0; j < ch; ++j) {
                for (int64_t i = 0; i < cw; ++i) {
                    const int64_t X = x * cw - ox + i, Y = y * ch - oy + j;
                    // Only the buffer cuts a cell. The clip chooses which cells are drawn, and a
                    // chosen cell is painted whole, even outside the clip.
                    if (!dst.Inside(X, Y)) continue;
                    uint32_t pixel = PIXEL_BLACK;
                    if (perRow != 0 && chips) {
                        // Chips are numbered along the sheet's rows: with 4 per row and 16 x 16
                        // chips, v = 9 is column 1, row 2, so its pixels start at (16, 32).
                        const int64_t sx = (v % perRow) * cw + i, sy = (v / perRow) * ch + j;
                        if (chips->Inside(sx, sy)) pixel = chips->At(sx, sy);
                    }
                    dst.At(X, Y) = pixel;
                }
            }
        }
    }
}

void ExpectSameAsReference(Scene& s) {
    // One reference document serves all calls, so the cells and each field the reference uses must
    // be copied in first, or a value from an earlier scene would remain.
    static auto refDoc = NewDoc();
    std::memcpy(refDoc->m_cells, s.doc->m_cells, GRID_BYTES);
    refDoc->m_mapWidth = s.doc->m_mapWidth;
    refDoc->m_mapHeight = s.doc->m_mapHeight;
    refDoc->m_chipWidth = s.doc->m_chipWidth;
    refDoc->m_chipHeight = s.doc->m_chipHeight;
    refDoc->m_chipBitmapWidth = s.doc->m_chipBitmapWidth;

    CTestBuffer expected(s.dstWidth, s.dstHeight), actual(s.dstWidth, s.dstHeight);
    ReferenceMapLayer(*refDoc, s.chips.get(), expected, s.clip, s.ox, s.oy);
    // As the view and the CLI call it: prepared once, then drawn from a document it cannot change.
    if (MapLayerDrawsCells(*s.doc, s.clip)) s.doc->DefaultChipBitmapWidth();
    DrawMapLayer(std::as_const(*s.doc), s.chips ? &s.chips->buf : nullptr, actual.buf, s.clip, s.ox,
                 s.oy);
    // Comparing whole stores also catches pixels drawn where none belong. A failure here leaves
    // only this function, so the caller's loop goes on to its next round.
    ASSERT_EQ(actual.store, expected.store);
    // Catches a disagreement over whether the scene draws any cell: a width of 0 must become 16 in
    // both documents or in neither.
    EXPECT_EQ(s.doc->m_chipBitmapWidth, refDoc->m_chipBitmapWidth);
}

struct RandomCase {
    const char* name;
    int32_t maxMap, maxChip, rounds;
};
// GoogleTest finds this overload by the argument's type and prints the name instead of the
// struct's raw bytes.
void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.name; }

class CMapLayerRandom : public testing::TestWithParam<RandomCase> {};

TEST_P(CMapLayerRandom, MatchesThePixelByPixelReference) {
    const RandomCase& c = GetParam();
    // A fixed seed gives the same number sequence on each run. The generator carries on from round
    // to round, so repeating round N needs the rounds before it.
    std::mt19937 rng(20240611);
    auto doc = NewDoc();
    for (int round = 0; round < c.rounds; ++round) {
        // The document moves into the scene and back out at the end of the round, so one document
        // serves the whole test. Without the move back, the next round would hand over a
        // moved-from pointer.
        Scene s = RandomScene(rng, std::move(doc), c.maxMap, c.maxChip);
        SCOPED_TRACE(testing::Message() << "round " << round);
        ExpectSameAsReference(s);
        doc = std::move(s.doc);
    }
}

INSTANTIATE_TEST_SUITE_P(ChipSizes, CMapLayerRandom,
                         testing::Values(RandomCase{"TinyChips", 6, 5, 1500},
                                         // Rows copied in several blocks, some ending in a part
                                         // block, and rows long enough to go to the library copy.
                                         RandomCase{"WideChips", 3, 70, 200}),
                         [](const testing::TestParamInfo<RandomCase>& info) {
                             // This becomes the end of the test's name, so case names must be
                             // unique and use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(MapLayer, OnePixelChipsOverALargeClipMatchTheReference) {
    // Enough cells that the one-pixel path runs, with sheets smaller and larger than the
    // index range and every clip and origin corner.
    std::mt19937 rng(7);
    for (int round = 0; round < 12; ++round) {
        Scene s;
        s.doc = NewDoc();
        CTessellorDoc& d = *s.doc;
        d.m_mapWidth = d.m_mapHeight = 300;
        d.m_chipWidth = d.m_chipHeight = 1;
        // With one-pixel chips this is also the number of chips per row. Rounds 0, 5 and 10 start
        // from 0, which becomes 16 before drawing.
        d.m_chipBitmapWidth = std::vector<uint32_t>{0, 1, 7, 128, 300}[round % 5];
        // Rounds 3, 7 and 11 have no sheet, so their cells are black. In rounds 4 and 9 the
        // document claims 300 pixels while the sheet is 120 or 220 wide, so chips right of it are
        // black too.
        if (round % 4 != 3)
            s.chips = std::make_unique<CTestBuffer>(Sheet(40 + round * 20, 50 + round * 9));
        // Columns and rows 0 to 300 belong to the map. The extra one at 301 holds chips as well,
        // so drawing too far is not hidden by empty cells.
        for (uint32_t x = 0; x <= 301; ++x)
            for (uint32_t y = 0; y <= 301; ++y)
                d.SetCell(x, y, uint16_t(rng() % (round < 6 ? 9000 : 65536)));
        // Several tiles of the one-pixel path each way, with a part tile at the right and bottom.
        s.dstWidth = 290;
        s.dstHeight = 230;
        // At -20 cell x lands on buffer column x + 20, which leaves columns 0 to 19 untouched. At
        // 70 the last map column, 300, lands on 230 and the columns after it stay untouched.
        s.ox = round % 3 == 0 ? -20 : 70;
        s.oy = round % 2 == 0 ? -15 : 90;
        // The right and bottom edges always lie past the map. The left edge runs from -10 to 1, so
        // only round 11 leaves out column 0.
        s.clip = PixelRect{-10 + round, -5, 400, 380 - round};
        SCOPED_TRACE(testing::Message() << "round " << round);
        ExpectSameAsReference(s);
    }
}

struct SheetChangeCase {
    const char* name;
    // The sheet's contentKey during the first and the second paint.
    uint64_t keyBefore, keyAfter;
    void (*change)(CTessellorDoc& doc, CTestBuffer& sheet);
};
void PrintTo(const SheetChangeCase& c, std::ostream* os) { *os << c.name; }

class OnePixelSheetChange : public testing::TestWithParam<SheetChangeCase> {};

// What the one-pixel path keeps from one paint to the next must follow the sheet and the
// chips per row: a second paint after the change matches the reference.
TEST_P(OnePixelSheetChange, NextPaintShowsTheChange) {
    const SheetChangeCase& c = GetParam();
    auto doc = NewDoc();
    doc->m_mapWidth = doc->m_mapHeight = 200;
    doc->m_chipWidth = doc->m_chipHeight = 1;
    doc->m_chipBitmapWidth = 64;
    CTestBuffer sheet = Sheet(64, 64);
    // The largest value is 200 * 7 + 200 * 13 = 4000, within the 64 x 64 chips of the sheet, so
    // before the change no cell is black for lack of a chip. Cell (0, 0) holds chip 0, so a new
    // sheet pixel (0, 0) must show up in the second paint.
    for (uint32_t x = 0; x <= 200; ++x)
        for (uint32_t y = 0; y <= 200; ++y) doc->SetCell(x, y, uint16_t((x * 7 + y * 13) % 4096));
    const PixelRect clip{0, 0, 201, 201};
    CTestBuffer first(201, 201);
    sheet.buf.contentKey = c.keyBefore;
    // This result is not compared. The paint is there so that the one-pixel path has something to
    // keep.
    DrawMapLayer(*doc, &sheet.buf, first.buf, clip, 0, 0);

    // The same document and sheet objects serve both paints, so the path cannot tell the change
    // from a new address.
    c.change(*doc, sheet);
    sheet.buf.contentKey = c.keyAfter;
    CTestBuffer expected(201, 201), actual(201, 201);
    ReferenceMapLayer(*doc, &sheet, expected, clip, 0, 0);
    DrawMapLayer(*doc, &sheet.buf, actual.buf, clip, 0, 0);
    EXPECT_EQ(actual.store, expected.store);
}

// The last two cases keep their key, so the chips per row or the height alone must reveal the
// change. At 40 chips per row, value 64 moves from sheet pixel (0, 1) to (24, 1). At height 20,
// value 1280 is in row 20, the first below the sheet.
INSTANTIATE_TEST_SUITE_P(
    Changes, OnePixelSheetChange,
    testing::Values(
        SheetChangeCase{"PixelsUnderANewKey", 11, 12,
                        [](CTessellorDoc&, CTestBuffer& sheet) { sheet.At(0, 0) = 0xFF00FF00u; }},
        // A sheet without a key may change at any time.
        SheetChangeCase{"PixelsWithoutAKey", 0, 0,
                        [](CTessellorDoc&, CTestBuffer& sheet) { sheet.At(0, 0) = 0xFF00FF00u; }},
        SheetChangeCase{"ChipsPerRow", 13, 13,
                        [](CTessellorDoc& doc, CTestBuffer&) { doc.m_chipBitmapWidth = 40; }},
        SheetChangeCase{"SheetHeight", 14, 14,
                        [](CTessellorDoc&, CTestBuffer& sheet) { sheet.buf.height = 20; }}),
    [](const testing::TestParamInfo<SheetChangeCase>& info) { return info.param.name; });

struct ClipCase {
    const char* name;
    PixelRect clip;
    // Both ends are included. A last below its first, as in 1, 0, means that no cell is drawn.
    int32_t firstColumn, lastColumn, firstRow, lastRow;  // cells drawn
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class CMapLayerClip : public testing::TestWithParam<ClipCase> {};

// 16 x 16 chips, map 4 x 3 (columns 0..4, rows 0..3), each cell its own chip.
TEST_P(CMapLayerClip, DrawsTheCellsHoldingEveryClipEdge) {
    const ClipCase& c = GetParam();
    auto doc = NewDoc();
    doc->m_mapWidth = 4;
    doc->m_mapHeight = 3;
    doc->m_chipBitmapWidth = 16 * 8;
    CTestBuffer chips = Sheet(16 * 8, 16 * 8);
    // Chip x + 8 * y sits at the same pixels in the sheet as cell (x, y) in the buffer, so the
    // checks use one position for both. Cells outside the map are filled too, so drawing one of
    // them would show.
    for (uint32_t x = 0; x < 8; ++x)
        for (uint32_t y = 0; y < 6; ++y) doc->SetCell(x, y, uint16_t(x + 8 * y));
    CTestBuffer dst(16 * 8, 16 * 6);
    DrawMapLayer(*doc, &chips.buf, dst.buf, c.clip, 0, 0);
    for (int32_t x = 0; x < 8; ++x) {
        for (int32_t y = 0; y < 6; ++y) {
            const bool drawn =
                x >= c.firstColumn && x <= c.lastColumn && y >= c.firstRow && y <= c.lastRow;
            // The cell's top-left and bottom-right pixels: chip (x, y) of the sheet.
            EXPECT_EQ(dst.At(x * 16, y * 16), drawn ? chips.At(x * 16, y * 16) : SENTINEL)
                << "cell " << x << "," << y;
            EXPECT_EQ(dst.At(x * 16 + 15, y * 16 + 15),
                      drawn ? chips.At(x * 16 + 15, y * 16 + 15) : SENTINEL);
        }
    }
}

// Each range follows from dividing the edges by 16. EdgesInsideCells gives columns 20 / 16 = 1 to
// 47 / 16 = 2 and rows 5 / 16 = 0 to 30 / 16 = 1. StartsPastTheMap begins at column 5, beyond the
// last one, 4, so nothing is left to draw.
INSTANTIATE_TEST_SUITE_P(
    Edges, CMapLayerClip,
    testing::Values(ClipCase{"OneCell", {16, 16, 17, 17}, 1, 1, 1, 1},
                    // A right or bottom edge on a cell boundary still draws the cell beyond it.
                    ClipCase{"EdgesOnBoundaries", {16, 16, 32, 32}, 1, 2, 1, 2},
                    ClipCase{"EdgesInsideCells", {20, 5, 47, 30}, 1, 2, 0, 1},
                    // Cut at column W and row H, never beyond.
                    ClipCase{"PastTheMap", {0, 0, 1000, 1000}, 0, 4, 0, 3},
                    ClipCase{"StartsPastTheMap", {5 * 16, 0, 1000, 1000}, 1, 0, 1, 0},
                    ClipCase{"NegativeCorner", {-40, -40, 10, 10}, 0, 0, 0, 0},
                    ClipCase{"Empty", {16, 16, 16, 40}, 1, 0, 1, 0}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

TEST(MapLayer, DrawsAtMapPixelMinusTheOrigin) {
    auto doc = NewDoc();
    doc->m_mapWidth = doc->m_mapHeight = 3;
    doc->m_chipWidth = 4;
    doc->m_chipHeight = 2;
    doc->m_chipBitmapWidth = 16;
    CTestBuffer chips = Sheet(16, 16);
    doc->SetCell(2, 3, 5);  // chip column 1, row 1: sheet pixels from (4, 2)
    CTestBuffer dst(6, 4);
    // The right edge, 12 / 4 = 3, also selects column 3, but that starts at buffer pixel 12 - 5 =
    // 7, outside the 6-pixel buffer.
    DrawMapLayer(*doc, &chips.buf, dst.buf, PixelRect{8, 6, 12, 8}, 5, 3);
    // Cell (2, 3) covers map pixels (8..11, 6..7), so buffer pixels (3..6, 3..4), cut at 6 x 4.
    for (int32_t x = 3; x < 6; ++x) EXPECT_EQ(dst.At(x, 3), chips.At(4 + x - 3, 2)) << x;
    // These two pixels belong to column 1 and row 2, just before the first cell the clip selects.
    EXPECT_EQ(dst.At(2, 3), SENTINEL);
    EXPECT_EQ(dst.At(3, 2), SENTINEL);
}

TEST(MapLayer, ZeroChipBitmapWidthIsDrawnAsSixteenOnceDefaulted) {
    auto doc = NewDoc();
    doc->m_chipBitmapWidth = 0;
    doc->m_chipWidth = doc->m_chipHeight = 8;
    CTestBuffer chips = Sheet(32, 32);
    doc->SetCell(0, 0, 1);  // with 16 / 8 = 2 chips per row: sheet pixels from (8, 0)
    doc->SetCell(1, 0, 2);  // chip row 1: from (0, 8)
    CTestBuffer dst(16, 8);
    // Must come before drawing: DrawMapLayer gets a const document here and cannot set the width
    // itself.
    doc->DefaultChipBitmapWidth();
    EXPECT_EQ(doc->m_chipBitmapWidth, 16u);
    DrawMapLayer(std::as_const(*doc), &chips.buf, dst.buf, PixelRect{0, 0, 16, 8}, 0, 0);
    EXPECT_EQ(dst.At(0, 0), chips.At(8, 0));
    EXPECT_EQ(dst.At(8, 0), chips.At(0, 8));
}

struct BlackCase {
    const char* name;
    uint32_t bitmapWidth;  // in the document
    bool haveSheet;
    uint16_t cell;
};
void PrintTo(const BlackCase& c, std::ostream* os) { *os << c.name; }

class CMapLayerBlack : public testing::TestWithParam<BlackCase> {};

TEST_P(CMapLayerBlack, DrawsTheWholeChipBlack) {
    const BlackCase& c = GetParam();
    auto doc = NewDoc();
    // A map of size 0 x 0 still has cell (0, 0), the only one drawn here.
    doc->m_mapWidth = doc->m_mapHeight = 0;
    doc->m_chipBitmapWidth = c.bitmapWidth;
    CTestBuffer chips = Sheet(64, 64);  // 4 x 4 chips of 16 x 16
    doc->SetCell(0, 0, c.cell);
    CTestBuffer dst(20, 20);
    DrawMapLayer(*doc, c.haveSheet ? &chips.buf : nullptr, dst.buf, PixelRect{0, 0, 16, 16}, 0, 0);
    // The buffer is 4 pixels larger than the chip each way, so the check also shows that the black
    // stops at the chip's edge.
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            EXPECT_EQ(dst.At(x, y), x < 16 && y < 16 ? PIXEL_BLACK : SENTINEL) << x << "," << y;
}

// With 64 / 16 = 4 chips per row, cell 16 is row 4 and starts at y = 64, just below the sheet.
// With 128 / 16 = 8 per row, cell 5 starts at x = 80, right of it. A width of 15 gives 15 / 16 = 0
// chips per row.
INSTANTIATE_TEST_SUITE_P(Chips, CMapLayerBlack,
                         testing::Values(BlackCase{"NoSheet", 64, false, 0},
                                         // Not defaulted: no chip per row, and no division by 0.
                                         BlackCase{"ZeroBitmapWidth", 0, true, 1},
                                         BlackCase{"NoWholeChipInARow", 15, true, 0},
                                         BlackCase{"RowBelowTheSheet", 64, true, 4 * 4},
                                         // The document claims a wider sheet than the one loaded.
                                         BlackCase{"ColumnRightOfTheSheet", 128, true, 5},
                                         BlackCase{"LastIndex", 64, true, 65535}),
                         [](const testing::TestParamInfo<BlackCase>& info) {
                             return info.param.name;
                         });

TEST(MapLayer, ChipPartlyOutsideTheSheetIsBlackOnlyThere) {
    auto doc = NewDoc();
    doc->m_mapWidth = doc->m_mapHeight = 0;
    doc->m_chipWidth = doc->m_chipHeight = 4;
    doc->m_chipBitmapWidth = 8;
    CTestBuffer chips = Sheet(6, 6);  // chip 1 has two columns, chip 2 two rows inside
    // With 8 / 4 = 2 chips per row, chip 3 starts at sheet pixel (4, 4), so only its top-left 2 x
    // 2 pixels lie inside the 6 x 6 sheet.
    doc->SetCell(0, 0, 3);
    CTestBuffer dst(4, 4);
    DrawMapLayer(*doc, &chips.buf, dst.buf, PixelRect{0, 0, 4, 4}, 0, 0);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(dst.At(x, y), x < 2 && y < 2 ? chips.At(4 + x, 4 + y) : PIXEL_BLACK);
}

TEST(MapLayer, GridSizedMapReadsNoCellOutsideTheGrid) {
    // A W and H the editor never allows: the walk stops at the grid's last column and row.
    auto doc = NewDoc();
    doc->m_mapWidth = doc->m_mapHeight = 5000;
    doc->m_chipWidth = doc->m_chipHeight = 1;
    CTestBuffer chips = Sheet(128, 128);
    CTestBuffer dst(1100, 1100);
    DrawMapLayer(*doc, &chips.buf, dst.buf, PixelRect{0, 0, 1100, 1100}, 0, 0);
    // No cell was set, so the grid's last cell is expected to show chip 0.
    EXPECT_EQ(dst.At(GRID_SIZE - 1, GRID_SIZE - 1), chips.At(0, 0));
    EXPECT_EQ(dst.At(GRID_SIZE, 0), SENTINEL);
    EXPECT_EQ(dst.At(0, GRID_SIZE), SENTINEL);
}

TEST(DrawSelectedChip, DrawsThePaletteSelectionsTopLeftChip) {
    auto doc = NewDoc();
    doc->m_chipBitmapWidth = 32;  // 2 chips per row
    doc->m_chipSelLeft = doc->m_chipSelTop = 1;
    doc->m_chipSelRight = doc->m_chipSelBottom = 1;
    CTestBuffer chips = Sheet(32, 32);
    CTestBuffer dst(40, 40);
    // The selected chip starts at sheet pixel (16, 16). At x = -3 its first three columns are cut,
    // so buffer column 0 shows chip column 3 and column 13 is the first untouched. At y = 30 the
    // buffer ends after chip row 9.
    DrawSelectedChip(*doc, &chips.buf, dst.buf, -3, 30);
    EXPECT_EQ(dst.At(0, 30), chips.At(16 + 3, 16));
    EXPECT_EQ(dst.At(12, 39), chips.At(16 + 15, 16 + 9));
    EXPECT_EQ(dst.At(13, 30), SENTINEL);
}

TEST(DrawChip, HugeChipsAndPositionsStayInsideBothBuffers) {
    auto doc = NewDoc();
    doc->m_chipWidth = doc->m_chipHeight = 0x7FFFFFFFu;
    doc->m_chipBitmapWidth = 0xFFFFFFFFu;  // 2 chips per row
    CTestBuffer chips = Sheet(8, 8), dst(8, 8);
    // Index 65535 is in row 32767, and that times the chip height is far beyond 32 bits. A wrapped
    // product could land back inside the sheet.
    DrawChip(*doc, &chips.buf, dst.buf, 65535, -5, -5);  // row far below the sheet: black
    EXPECT_EQ(dst.At(7, 7), PIXEL_BLACK);
    CTestBuffer dst2(8, 8);
    // Position plus chip width is about twice INT32_MAX, so a 32-bit sum would overflow.
    DrawChip(*doc, &chips.buf, dst2.buf, 0, INT32_MAX, 0);  // right of the buffer
    EXPECT_EQ(dst2.store, CTestBuffer(8, 8).store);
    DrawChip(*doc, &chips.buf, dst2.buf, 0, 2, 3);
    EXPECT_EQ(dst2.At(2, 3), chips.At(0, 0));
    // Buffer pixel (7, 7) less the position (2, 3) is chip pixel (5, 4).
    EXPECT_EQ(dst2.At(7, 7), chips.At(5, 4));
}

struct CopyCase {
    const char* name;
    int32_t sx, sy, dx, dy, w, h;
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class CCopyPixelsCases : public testing::TestWithParam<CopyCase> {};

// Source 5 x 4, destination 6 x 5.
TEST_P(CCopyPixelsCases, ClipsToTheDestinationAndBlacksOutTheSourceOutside) {
    const CopyCase& c = GetParam();
    CTestBuffer src = Sheet(5, 4), dst(6, 5), expected(6, 5);
    for (int64_t y = 0; y < 5; ++y) {
        for (int64_t x = 0; x < 6; ++x) {
            // The offset into the copied rectangle needs 64 bits: with dx = INT32_MIN, column 0
            // has offset 2147483648. That is past a width of INT32_MAX, so the rectangle ends just
            // left of the buffer.
            const int64_t i = x - c.dx, j = y - c.dy;
            // A zero or negative size lets no offset through, so the expected buffer stays
            // untouched.
            if (i < 0 || j < 0 || i >= c.w || j >= c.h) continue;
            const int64_t sx = c.sx + i, sy = c.sy + j;
            expected.At(x, y) = src.Inside(sx, sy) ? src.At(sx, sy) : PIXEL_BLACK;
        }
    }
    CopyPixels64(&src.buf, c.sx, c.sy, dst.buf, c.dx, c.dy, c.w, c.h);
    EXPECT_EQ(dst.store, expected.store);
}

// NegativeSource starts at (-2, -1): buffer columns 0 and 1 and row 0 are black, and buffer pixel
// (2, 1) shows source pixel (0, 0). NegativeDestination leaves only source columns 2 to 4 of row
// 3, at the buffer's top left.
INSTANTIATE_TEST_SUITE_P(
    Edges, CCopyPixelsCases,
    testing::Values(CopyCase{"Inside", 1, 1, 2, 1, 3, 2},
                    CopyCase{"PastDestinationRightAndBottom", 0, 0, 4, 3, 5, 4},
                    CopyCase{"NegativeDestination", 0, 0, -2, -3, 5, 4},
                    CopyCase{"NegativeSource", -2, -1, 0, 0, 6, 5},
                    CopyCase{"SourcePastRightAndBottom", 3, 2, 0, 0, 6, 5},
                    CopyCase{"SourceEntirelyOutside", 10, 10, 1, 1, 3, 3},
                    CopyCase{"ZeroSize", 0, 0, 0, 0, 0, 5},
                    CopyCase{"NegativeSize", 0, 0, 2, 2, -3, 4},
                    CopyCase{"HugeSize", 0, 0, 1, 1, INT32_MAX, INT32_MAX},
                    CopyCase{"HugeNegativePositions", INT32_MIN, INT32_MIN, INT32_MIN, 0, INT32_MAX,
                             3},
                    CopyCase{"HugePositiveSource", INT32_MAX, INT32_MAX, 0, 0, 6, 5}),
    [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

TEST(CopyPixels64, WithoutASourceIsBlack) {
    CTestBuffer dst(4, 4);
    // Covers columns 1 to 3, cut from a width of 10, and rows 1 and 2.
    CopyPixels64(nullptr, 0, 0, dst.buf, 1, 1, 10, 2);
    EXPECT_EQ(dst.At(0, 1), SENTINEL);
    EXPECT_EQ(dst.At(1, 1), PIXEL_BLACK);
    EXPECT_EQ(dst.At(3, 2), PIXEL_BLACK);
    EXPECT_EQ(dst.At(1, 3), SENTINEL);
}

TEST(FillBlack, ClipsToTheBuffer) {
    CTestBuffer dst(4, 3), expected(4, 3);
    // The bottom edge is exclusive, so only row 1 is filled. The width, right minus left, does not
    // fit in 32 bits.
    FillBlack(dst.buf, PixelRect{INT32_MIN, 1, INT32_MAX, 2});
    for (int32_t x = 0; x < 4; ++x) expected.At(x, 1) = PIXEL_BLACK;
    EXPECT_EQ(dst.store, expected.store);
    FillBlack(dst.buf, PixelRect{3, 3, 1, 1});  // inverted: nothing
    EXPECT_EQ(dst.store, expected.store);
}

}  // namespace
