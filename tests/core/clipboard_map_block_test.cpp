/*
 * Copies selections of a document into clipboard blocks and pastes blocks back, comparing cells
 * with a grid filled by a known formula. A block is a 16-bit width and height, the cells row by
 * row and two zero bytes, all little-endian. BuildMapBlock takes the selection from the document's
 * fields and cuts it at the map's size, while PasteMapBlock takes a target cell and is bound by
 * the grid, which is larger than the default map. Both must leave their destination alone when
 * they refuse.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/clipboard/map_block.h"
#include "core/doc/tessellor_doc.h"

namespace {

// Low byte first: E8 03 reads as 1000. The caller must keep offset + 1 inside the vector.
uint16_t LE16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

// The cell count is not checked against w * h; a matching 2 x 3 block comes to 4 + 12 + 2 = 18
// bytes.
std::vector<uint8_t> Block(uint16_t w, uint16_t h, std::vector<uint16_t> cells) {
    std::vector<uint8_t> bytes{uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8)};
    for (uint16_t v : cells) bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)});
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

}  // namespace

class CClipboardBlock : public ::testing::Test {
protected:
    // One step in x adds 1000 and one in y adds 1, so swapped axes show up at once. The fill
    // covers the grid beyond the map too, and values past 65535 keep their low 16 bits.
    void SetUp() override {
        for (uint32_t x = 0; x < GRID_SIZE; ++x)
            for (uint32_t y = 0; y < GRID_SIZE; ++y) doc->SetCell(x, y, uint16_t(x * 1000 + y));
    }
    // Corners are stored as given, unsorted and unclipped, which leaves both jobs to
    // BuildMapBlock.
    void Select(int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
        doc->m_selStartX = sx;
        doc->m_selStartY = sy;
        doc->m_selEndX = ex;
        doc->m_selEndY = ey;
    }
    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
};

// Both corners belong to the selection: 3,2 to 1,5 covers x 1..3 and y 2..5, so it starts at 1,2
// and is 3 x 4. With the map's last index at 16, x 10..20 is cut to 10..16, 7 wide.
struct BuildCase {
    int32_t sx, sy, ex, ey;
    uint32_t x0, y0, w, h;
};

// The fixture base is already a Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CClipboardBuild : public CClipboardBlock, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(CClipboardBuild, OrdersTheCornersAndCutsTheFarEdgesAtTheMap) {
    const BuildCase& c = GetParam();
    Select(c.sx, c.sy, c.ex, c.ey);
    std::vector<uint8_t> block;
    ASSERT_TRUE(BuildMapBlock(*doc, block));
    // This must stop the test on failure, since the loops below index the block by the expected
    // size.
    ASSERT_EQ(block.size(), MapBlockSize(c.w, c.h));
    EXPECT_EQ(LE16At(block, 0), c.w);
    EXPECT_EQ(LE16At(block, 2), c.h);
    for (uint32_t j = 0; j < c.h; ++j)
        for (uint32_t i = 0; i < c.w; ++i)
            ASSERT_EQ(LE16At(block, 4 + 2 * (i + j * c.w)), doc->Cell(c.x0 + i, c.y0 + j))
                << i << "," << j;
    EXPECT_EQ(LE16At(block, block.size() - 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, CClipboardBuild,
                         ::testing::Values(BuildCase{3, 2, 1, 5, 1, 2, 3, 4},  // 30 bytes
                                           BuildCase{1, 5, 3, 2, 1, 2, 3, 4},
                                           BuildCase{10, 0, 20, 0, 10, 0, 7, 1},
                                           BuildCase{4, 4, 4, 4, 4, 4, 1, 1},  // 8 bytes
                                           BuildCase{16, 16, 900, 900, 16, 16, 1, 1},
                                           BuildCase{0, 0, INT32_MAX, INT32_MAX, 0, 0, 17, 17}));

// Column order, as .map files use, would give 0, 1, 2, 1000, 1001, 1002 instead.
TEST_F(CClipboardBlock, BlockCellsAreRowByRow) {
    Select(0, 0, 1, 2);
    std::vector<uint8_t> block;
    ASSERT_TRUE(BuildMapBlock(*doc, block));
    EXPECT_EQ(block, Block(2, 3, {0, 1000, 1, 1001, 2, 1002}));
}

// The near edge is the smaller coordinate of the two corners. A negative one is refused, not moved
// to 0, unlike a far edge past the map, which is cut.
TEST_F(CClipboardBlock, NoBlockWhenTheNearEdgeIsOffTheMap) {
    const std::vector<uint8_t> untouched{1, 2, 3};
    for (auto [sx, sy, ex, ey] : {std::tuple{17, 0, 30, 3},
                                  {0, 17, 3, 30},
                                  {-1, 0, 3, 3},
                                  {0, -5, 3, 3},
                                  {INT32_MIN, INT32_MIN, -1, -1}}) {
        Select(sx, sy, ex, ey);
        std::vector<uint8_t> block = untouched;
        EXPECT_FALSE(BuildMapBlock(*doc, block)) << sx << "," << sy;
        EXPECT_EQ(block, untouched);
    }
}

TEST_F(CClipboardBlock, TheLargestSelectionsFit) {
    for (uint32_t extent : {1000u, 1022u}) {
        // These fields hold the last index, so 1022 means 1023 cells a side, the full grid.
        doc->m_mapWidth = doc->m_mapHeight = extent;
        Select(0, 0, 5000, 5000);
        std::vector<uint8_t> block;
        ASSERT_TRUE(BuildMapBlock(*doc, block));
        EXPECT_EQ(LE16At(block, 0), extent + 1);
        auto target = std::make_unique<CTessellorDoc>();
        ASSERT_EQ(PasteMapBlock(*target, block.data(), block.size(), 0, 0), BlockPaste::Pasted);
        // The far corner is the last cell of the block, so it arrives only if the whole block was
        // read and placed.
        EXPECT_EQ(target->Cell(extent, extent), doc->Cell(extent, extent));
    }
}

TEST_F(CClipboardBlock, CopyThenPasteOnItselfChangesNothing) {
    Select(2, 3, 9, 12);
    std::vector<uint8_t> block;
    ASSERT_TRUE(BuildMapBlock(*doc, block));
    auto before = std::make_unique<CTessellorDoc>();
    // Pasting writes into the same document, so the cells must be saved first for the comparison.
    std::copy(std::begin(doc->m_cells), std::end(doc->m_cells), std::begin(before->m_cells));
    ASSERT_EQ(PasteMapBlock(*doc, block.data(), block.size(), 2, 3), BlockPaste::Pasted);
    EXPECT_TRUE(
        std::equal(std::begin(doc->m_cells), std::end(doc->m_cells), std::begin(before->m_cells)));
}

TEST_F(CClipboardBlock, PasteWritesEveryCellIncludingZerosAndIgnoresTheMapSize) {
    const std::vector<uint8_t> block = Block(2, 2, {0, 7, 8, 0});
    // 20,30 lies outside the default map but inside the grid. Zeros overwrite like other values;
    // they do not mean "leave this cell".
    ASSERT_EQ(PasteMapBlock(*doc, block.data(), block.size(), 20, 30), BlockPaste::Pasted);
    EXPECT_EQ(doc->Cell(20, 30), 0);
    EXPECT_EQ(doc->Cell(21, 30), 7);
    EXPECT_EQ(doc->Cell(20, 31), 8);
    EXPECT_EQ(doc->Cell(21, 31), 0);
    EXPECT_EQ(doc->Cell(22, 30), 22 * 1000 + 30);
    EXPECT_EQ(doc->Cell(20, 32), 20 * 1000 + 32);
}

TEST_F(CClipboardBlock, PasteDropsCellsBeyondTheGrid) {
    const std::vector<uint8_t> block = Block(5, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The grid's last index is 1022: of 5 columns only x 1020..1022 fit, and the second row, y
    // 1023, is dropped.
    ASSERT_EQ(PasteMapBlock(*doc, block.data(), block.size(), 1020, 1022), BlockPaste::Pasted);
    EXPECT_EQ(doc->Cell(1020, 1022), 1);
    EXPECT_EQ(doc->Cell(1022, 1022), 3);
    EXPECT_EQ(doc->Cell(1020, 1021), uint16_t(1020 * 1000 + 1021));
    for (uint32_t t : {1023u, 5000u, 0xFFFFFFFFu}) {  // wholly outside: nothing, no wrap
        EXPECT_EQ(PasteMapBlock(*doc, block.data(), block.size(), t, 0), BlockPaste::Pasted);
        EXPECT_EQ(PasteMapBlock(*doc, block.data(), block.size(), 0, t), BlockPaste::Pasted);
    }
    // With 32-bit wrapping, a paste at x 0xFFFFFFFF would put its second column at x 0 and write 2
    // here.
    EXPECT_EQ(doc->Cell(0, 0), 0);
    EXPECT_EQ(doc->Cell(1, 0), 1000);
}

struct PasteCase {
    const char* name;
    std::vector<uint8_t> bytes;
    BlockPaste result;
};

class CClipboardPaste : public CClipboardBlock, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(CClipboardPaste, RefusedOrEmptyBlocksWriteNoCell) {
    const PasteCase& c = GetParam();
    // The scratch buffer is global and may hold data from an earlier test, so it is compared with
    // its own earlier value, and only for refusals.
    const uint16_t scratchBefore = g_blockScratch[0];
    EXPECT_EQ(PasteMapBlock(*doc, c.bytes.data(), c.bytes.size(), 0, 0), c.result);
    EXPECT_EQ(doc->Cell(0, 0), 0);
    EXPECT_EQ(doc->Cell(1, 1), 1001);
    if (c.result != BlockPaste::Pasted) {
        EXPECT_EQ(g_blockScratch[0], scratchBefore);
    }
}

// The 2 x 2 block needs 4 + 8 = 12 bytes and has 11. The huge one is also far too short, yet must
// report TooLarge, so the size limit is tested before the length. A zero side counts as pasted
// with nothing written.
INSTANTIATE_TEST_SUITE_P(
    Rows, CClipboardPaste,
    ::testing::Values(PasteCase{"Empty", {}, BlockPaste::TooShort},
                      PasteCase{"ThreeBytes", {1, 0, 1}, BlockPaste::TooShort},
                      PasteCase{
                          "CellsCutShort", {2, 0, 2, 0, 9, 9, 9, 9, 9, 9, 9}, BlockPaste::TooShort},
                      PasteCase{"Huge", {0xFF, 0xFF, 0xFF, 0xFF, 9, 9}, BlockPaste::TooLarge},
                      PasteCase{"WidthZero", {0, 0, 5, 0}, BlockPaste::Pasted},
                      PasteCase{"HeightZero", {5, 0, 0, 0, 0, 0}, BlockPaste::Pasted}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CClipboardBlock, PasteNeedsNoTrailer) {
    std::vector<uint8_t> block = Block(1, 1, {77});
    // Six bytes are the header and one cell, so the length check may not count the two closing
    // zeros.
    block.resize(6);
    EXPECT_EQ(PasteMapBlock(*doc, block.data(), block.size(), 3, 3), BlockPaste::Pasted);
    EXPECT_EQ(doc->Cell(3, 3), 77);
}
