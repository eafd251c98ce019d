/*
 * Runs one map extent at a time through LastWalked, the map file, the text export and the
 * clipboard block. A marker in the expected last cell, and a decoy diagonally past it, show
 * whether a walk stops short or runs over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/clipboard/map_block.h"
#include "core/doc/grid.h"
#include "core/doc/map_file.h"
#include "core/doc/tessellor_doc.h"
#include "core/doc/text_export.h"

// Saving, exporting and copying each walk the map; all of them must stop at the same last cell,
// including when W or H was set at or past the grid's edge.
struct WalkCase {
    uint32_t extent, last;
};

class CDocWalkRange : public ::testing::TestWithParam<WalkCase> {};

TEST_P(CDocWalkRange, EveryWalkEndsAtTheSameCell) {
    const WalkCase& c = GetParam();
    EXPECT_EQ(LastWalked(c.extent), c.last);

    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_mapWidth = doc->m_mapHeight = c.extent;
    doc->SetCell(c.last, c.last, 7);
    // At the grid's edge there is no further cell to hold the decoy.
    if (c.last + 1 < GRID_SIZE) doc->SetCell(c.last + 1, c.last + 1, 9);

    const std::vector<uint8_t> saved = WriteMapBytes(*doc);
    EXPECT_EQ(saved.size(), MapFileSize(c.last, c.last));
    // The last cell's value takes the final two bytes, low byte first.
    EXPECT_EQ(saved[saved.size() - 2] | saved.back() << 8, 7) << "the last saved cell";

    // The row is counted from the clamped extent: 1022 - 1022 - 1 = -1, where an extent of 5000
    // would give 3977.
    EXPECT_EQ(TextExportBytes(*doc), std::to_string(c.last) + " -1 ;7\n");

    doc->m_selEndX = doc->m_selEndY = INT32_MAX;
    std::vector<uint8_t> block;
    ASSERT_TRUE(BuildMapBlock(*doc, block));
    EXPECT_EQ(block.size(), MapBlockSize(c.last + 1, c.last + 1));
}

// With UINT32_MAX, adding one before clamping would wrap to 0.
INSTANTIATE_TEST_SUITE_P(Rows, CDocWalkRange,
                         ::testing::Values(WalkCase{0, 0}, WalkCase{16, 16},
                                           WalkCase{GRID_SIZE - 1, GRID_SIZE - 1},
                                           WalkCase{GRID_SIZE, GRID_SIZE - 1},
                                           WalkCase{5000, GRID_SIZE - 1},
                                           WalkCase{UINT32_MAX, GRID_SIZE - 1}));
