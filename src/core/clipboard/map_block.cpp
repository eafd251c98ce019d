/*
 * Copies a rectangle of map cells out to a byte block and back in. A block has a 4-byte header,
 * width then height, followed by the cells row by row, all in little-endian 16-bit values. Both
 * directions pass through the shared g_blockScratch, so two calls must not overlap.
 */
#include "core/clipboard/map_block.h"

#include <algorithm>

#include "core/doc/little_endian.h"
#include "core/doc/tessellor_doc.h"

uint16_t g_blockScratch[BLOCK_SCRATCH_CELLS];

namespace {

constexpr size_t BLOCK_HEADER_SIZE = 4;

// The grid is column by column and the block row by row, so every copy is a transpose; tiles
// keep both sides in cache.
constexpr uint32_t TILE = 32;

// Calls copy once for each cell. The last tile of a side is cut short: 70 columns are taken as
// 0-31, 32-63 and 64-69.
template <class Copy>
void ForEachCellTiled(uint32_t columns, uint32_t rows, Copy&& copy) {
    for (uint32_t j0 = 0; j0 < rows; j0 += TILE) {
        const uint32_t j1 = std::min(rows, j0 + TILE);
        for (uint32_t i0 = 0; i0 < columns; i0 += TILE) {
            const uint32_t i1 = std::min(columns, i0 + TILE);
            for (uint32_t i = i0; i < i1; ++i)
                for (uint32_t j = j0; j < j1; ++j) copy(i, j);
        }
    }
}

}  // namespace

bool BuildMapBlock(const CTessellorDoc& doc, std::vector<uint8_t>& block) {
    const int32_t x0 = std::min(doc.m_selStartX, doc.m_selEndX);
    const int32_t x1 = std::max(doc.m_selStartX, doc.m_selEndX);
    const int32_t y0 = std::min(doc.m_selStartY, doc.m_selEndY);
    const int32_t y1 = std::max(doc.m_selStartY, doc.m_selEndY);
    // Negative values must be out before the unsigned casts below, where -1 would become
    // 4294967295.
    if (x0 < 0 || y0 < 0) return false;
    const uint32_t right = std::min(uint32_t(x1), LastWalked(doc.m_mapWidth));
    const uint32_t bottom = std::min(uint32_t(y1), LastWalked(doc.m_mapHeight));
    if (uint32_t(x0) > right || uint32_t(y0) > bottom) return false;

    const uint32_t width = right - uint32_t(x0) + 1;
    const uint32_t height = bottom - uint32_t(y0) + 1;
    const uint16_t* origin = &doc.m_cells[CellIndex(uint32_t(x0), uint32_t(y0))];
    ForEachCellTiled(width, height, [&](uint32_t i, uint32_t j) {
        // In a 3 x 2 block, the cell at i = 2, j = 1 lands at 2 + 1 * 3 = 5, which is byte 4 + 10
        // = 14 of the block.
        g_blockScratch[i + j * width] = origin[size_t(i) * GRID_SIZE + j];
    });
    const size_t cells = size_t(width) * height;
    block.assign(MapBlockSize(width, height), 0);
    StoreLE16(block.data(), uint16_t(width));
    StoreLE16(block.data() + 2, uint16_t(height));
    StoreLE16Array(block.data() + BLOCK_HEADER_SIZE, g_blockScratch, cells);
    return true;
}

BlockPaste PasteMapBlock(CTessellorDoc& doc, const uint8_t* data, size_t size, uint32_t tx,
                         uint32_t ty) {
    if (size < BLOCK_HEADER_SIZE) return BlockPaste::TooShort;
    const uint32_t width = LoadLE16(data);
    const uint32_t height = LoadLE16(data + 2);
    // 64 bits, because twice the product of two sides up to 65535 can pass 32 bits.
    const uint64_t cells = uint64_t(width) * height;
    if (cells > BLOCK_SCRATCH_CELLS) return BlockPaste::TooLarge;
    if (size - BLOCK_HEADER_SIZE < 2 * cells) return BlockPaste::TooShort;

    LoadLE16Array(g_blockScratch, data + BLOCK_HEADER_SIZE, size_t(cells));
    // Clips to the grid: at tx = GRID_SIZE - 2, a block 5 wide pastes 2 columns. Testing tx first
    // keeps the subtraction from wrapping.
    const uint32_t columns = tx < GRID_SIZE ? std::min(width, GRID_SIZE - tx) : 0;
    const uint32_t rows = ty < GRID_SIZE ? std::min(height, GRID_SIZE - ty) : 0;
    // An empty block, or one wholly outside the grid, counts as pasted and changes nothing.
    if (columns == 0 || rows == 0) return BlockPaste::Pasted;
    uint16_t* origin = &doc.m_cells[CellIndex(tx, ty)];
    ForEachCellTiled(columns, rows, [&](uint32_t i, uint32_t j) {
        // The source still steps by the full block width, even when fewer columns are pasted.
        origin[size_t(i) * GRID_SIZE + j] = g_blockScratch[i + j * width];
    });
    return BlockPaste::Pasted;
}
