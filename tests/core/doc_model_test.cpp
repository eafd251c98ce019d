/*
 * Pins the state and small rules of CTessellorDoc that the editor builds on: its defaults, its
 * column-major grid, the selected chip, the title and the registered document. A chip index is row
 * * chips per row + column, cut to 16 bits, and SelectChipByIndex undoes it by division. The
 * setters store their values first and then call the listener, if one is set, so a listener can
 * read the new state from the document.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/doc/chip_index.h"
#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"

TEST(DocModel, NewDocumentHasTheDefaultsAndAnEmptyGrid) {
    auto doc = std::make_unique<CTessellorDoc>();
    EXPECT_EQ(doc->m_mapWidth, 16u);
    EXPECT_EQ(doc->m_mapHeight, 16u);
    EXPECT_EQ(doc->m_chipWidth, 16u);
    EXPECT_EQ(doc->m_chipHeight, 16u);
    EXPECT_EQ(doc->m_chipBitmapWidth, 128u);
    EXPECT_EQ(doc->m_chipBitmapHeight, 128u);
    const int32_t corners[] = {doc->m_chipSelLeft,   doc->m_chipSelTop, doc->m_chipSelRight,
                               doc->m_chipSelBottom, doc->m_dragStartX, doc->m_dragStartY,
                               doc->m_dragEndX,      doc->m_dragEndY,   doc->m_selStartX,
                               doc->m_selStartY,     doc->m_selEndX,    doc->m_selEndY};
    for (int32_t v : corners) EXPECT_EQ(v, 0);
    EXPECT_TRUE(std::all_of(std::begin(doc->m_cells), std::end(doc->m_cells),
                            [](uint16_t v) { return v == 0; }));
    EXPECT_FALSE(doc->IsModified());
}

namespace {

bool GridIsEmpty(const CTessellorDoc& doc) {
    return std::all_of(std::begin(doc.m_cells), std::end(doc.m_cells),
                       [](uint16_t v) { return v == 0; });
}

}  // namespace

TEST(DocModel, ADocumentMadeAnywhereStartsWithAnEmptyGrid) {
    // Over storage that held other values, so zeros must come from the cells' own allocation.
    alignas(CTessellorDoc) static unsigned char storage[sizeof(CTessellorDoc)];
    std::fill(std::begin(storage), std::end(storage), 0xAB);
    auto* placed = new (storage) CTessellorDoc();
    EXPECT_TRUE(GridIsEmpty(*placed));
    // Placement new has no matching delete, so the destructor is called by hand to release what
    // the document owns.
    placed->~CTessellorDoc();

    const CTessellorDoc onStack;
    EXPECT_TRUE(GridIsEmpty(onStack));
}

TEST(DocModel, ADocumentMadeWhereAnotherWasStartsEmpty) {
    for (int round = 0; round < 3; ++round) {
        auto doc = std::make_unique<CTessellorDoc>();
        EXPECT_TRUE(GridIsEmpty(*doc)) << round;
        // The grid is dirtied just before the document is freed. The next round may get the same
        // memory back, and it must still start with zeros.
        std::fill(std::begin(doc->m_cells), std::end(doc->m_cells), uint16_t(0xABCD));
    }
}

// Cell (2, 5) is element 2 * 1023 + 5 = 2051: x picks a column of 1023 cells and y the place in
// it. The swapped cell (5, 2) must stay 0.
TEST(DocModel, CellIsColumnMajor) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->SetCell(2, 5, 77);
    EXPECT_EQ(doc->m_cells[2 * 1023 + 5], 77);
    EXPECT_EQ(doc->Cell(5, 2), 0);
}

// `index` is the number that column and row give for these widths, and the same number must lead
// back to them.
struct ChipCase {
    uint32_t bitmapWidth, chipWidth;
    int32_t column, row;
    uint16_t index;
};

class CDocChipIndex : public ::testing::TestWithParam<ChipCase> {};

TEST_P(CDocChipIndex, SelectedChipAndSelectByIndexAgree) {
    const ChipCase& c = GetParam();
    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_chipBitmapWidth = c.bitmapWidth;
    doc->m_chipWidth = c.chipWidth;
    doc->m_chipSelLeft = c.column;
    doc->m_chipSelTop = c.row;
    doc->m_chipSelRight = c.column + 2;  // only the top-left corner names the chip
    doc->m_chipSelBottom = c.row + 1;
    EXPECT_EQ(doc->SelectedChip(), c.index);

    // None of the cases expects 9, so a corner that SelectChipByIndex failed to write would be
    // caught.
    doc->m_chipSelLeft = doc->m_chipSelTop = doc->m_chipSelRight = doc->m_chipSelBottom = 9;
    doc->SelectChipByIndex(c.index);
    // Column and row are the remainder and the quotient by chips per row: 19 with 8 per row gives
    // column 3, row 2.
    const uint32_t n = ChipsPerRow(c.bitmapWidth, c.chipWidth);
    EXPECT_EQ(doc->m_chipSelLeft, int32_t(c.index % n));
    EXPECT_EQ(doc->m_chipSelTop, int32_t(c.index / n));
    EXPECT_EQ(doc->m_chipSelRight, doc->m_chipSelLeft);
    EXPECT_EQ(doc->m_chipSelBottom, doc->m_chipSelTop);
}

// The 100-pixel row fits 6 whole chips of 16, so column 1, row 4 is 4 * 6 + 1 = 25. The last row
// reaches 65534, close to the top of the 16-bit range, without wrapping.
INSTANTIATE_TEST_SUITE_P(
    Rows, CDocChipIndex,
    ::testing::Values(ChipCase{128, 16, 3, 2, 19},  // 8 per row
                      ChipCase{100, 16, 1, 4, 25},  // 6 per row, the 4-pixel strip holds none
                      ChipCase{128, 32, 3, 4, 19},  // 4 per row after a chip width change
                      ChipCase{1, 1, 0, 0, 0}, ChipCase{65535, 1, 65534, 0, 65534}));

// With 256 chips per row, row 256 gives 65536, which wraps to 0, and row 257, column 5 gives 65797
// - 65536 = 261. Different chips can thus share an index.
TEST(CDocChipIndex, IndexSumWrapsToSixteenBits) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_chipBitmapWidth = 256 * 16;  // 256 per row
    doc->m_chipSelTop = 256;
    EXPECT_EQ(doc->SelectedChip(), 0);
    doc->m_chipSelLeft = 5;
    doc->m_chipSelTop = 257;
    EXPECT_EQ(doc->SelectedChip(), 256 + 5);
}

// With no whole chip in a row there is nothing to divide by, so SelectChipByIndex must return
// before it writes a corner or calls the listener. SelectedChip still works: row 2 times 0 plus
// column 1 is 1.
TEST(CDocChipIndex, NoWholeChipInARowLeavesTheSelectionAndIsSilent) {
    auto doc = std::make_unique<CTessellorDoc>();
    int notified = 0;
    doc->m_chipSelectionChanged = [&] { ++notified; };
    doc->m_chipSelLeft = 1;
    doc->m_chipSelTop = 2;
    doc->m_chipSelRight = 3;
    doc->m_chipSelBottom = 4;
    for (uint32_t chipWidth : {0u, 200u}) {  // 0 wide chips, and chips wider than the bitmap
        doc->m_chipWidth = chipWidth;
        doc->SelectChipByIndex(19);
        EXPECT_EQ(doc->m_chipSelLeft, 1);
        EXPECT_EQ(doc->m_chipSelTop, 2);
        EXPECT_EQ(doc->m_chipSelRight, 3);
        EXPECT_EQ(doc->m_chipSelBottom, 4);
        EXPECT_EQ(doc->SelectedChip(), 1);  // encoding needs no division
    }
    EXPECT_EQ(notified, 0);
}

TEST(CDocChipIndex, SelectByIndexNotifiesOnceAfterWriting) {
    auto doc = std::make_unique<CTessellorDoc>();
    int notified = 0;
    // The checks run inside the callback, so they see the document at the moment of the call and
    // would fail if it came before the corners were written.
    doc->m_chipSelectionChanged = [&] {
        ++notified;
        EXPECT_EQ(doc->m_chipSelLeft, 3);
        EXPECT_EQ(doc->m_chipSelTop, 2);
    };
    doc->SelectChipByIndex(19);
    EXPECT_EQ(notified, 1);
    doc->m_chipSelectionChanged = nullptr;
    doc->SelectChipByIndex(0);  // no listener is fine
    EXPECT_EQ(doc->m_chipSelTop, 0);
}

// The listener reads the title back from the document, so it sees the new text only if that was
// stored before the call. The path is separate and stays empty.
TEST(DocTitle, SetTitleStoresThenNotifies) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->SetTitle("a.txt");  // no listener yet
    std::string seen;
    doc->m_titleChanged = [&] { seen = doc->GetTitle(); };
    doc->SetTitle("無題");
    EXPECT_EQ(seen, "無題");
    EXPECT_EQ(doc->GetPathName(), "");
}

TEST(DocRegistry, NullUntilRegisteredThenTheSameDocument) {
    // The registered pointer outlives a single test, so it is cleared first to start from a known
    // state.
    RegisterMapDocument(nullptr);
    EXPECT_EQ(GetMapDocument(), nullptr);
    auto doc = std::make_unique<CTessellorDoc>();
    RegisterMapDocument(doc.get());
    EXPECT_EQ(GetMapDocument(), doc.get());
    EXPECT_EQ(GetMapDocument(), doc.get());
    // Cleared while the document still exists, so the registry is not left pointing at a destroyed
    // object.
    RegisterMapDocument(nullptr);
    EXPECT_EQ(GetMapDocument(), nullptr);
}
