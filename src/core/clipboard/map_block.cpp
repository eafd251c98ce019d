#include "core/clipboard/map_block.h"

#include <algorithm>

#include "core/doc/little_endian.h"
#include "core/doc/tessellor_doc.h"

uint16_t g_blockScratch[BLOCK_SCRATCH_CELLS];

namespace {

constexpr size_t BLOCK_HEADER_SIZE = 4;

// The far edge of a walk: the map's extent, and never past the grid.
uint32_t WalkEnd(uint32_t extent) { return std::min(extent, GRID_SIZE - 1); }

}  // namespace

bool BuildMapBlock(const CTessellorDoc& doc, std::vector<uint8_t>& block) {
    const int32_t x0 = std::min(doc.m_selStartX, doc.m_selEndX);
    const int32_t x1 = std::max(doc.m_selStartX, doc.m_selEndX);
    const int32_t y0 = std::min(doc.m_selStartY, doc.m_selEndY);
    const int32_t y1 = std::max(doc.m_selStartY, doc.m_selEndY);
    if (x0 < 0 || y0 < 0) return false;
    const uint32_t right = std::min(uint32_t(x1), WalkEnd(doc.m_mapWidth));
    const uint32_t bottom = std::min(uint32_t(y1), WalkEnd(doc.m_mapHeight));
    if (uint32_t(x0) > right || uint32_t(y0) > bottom) return false;

    const uint32_t width = right - uint32_t(x0) + 1;
    const uint32_t height = bottom - uint32_t(y0) + 1;
    // Column by column, so the grid is read in its own order.
    for (uint32_t i = 0; i < width; ++i) {
        const uint16_t* column = &doc.m_cells[CellIndex(uint32_t(x0) + i, uint32_t(y0))];
        for (uint32_t j = 0; j < height; ++j) g_blockScratch[i + j * width] = column[j];
    }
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
    const uint64_t cells = uint64_t(width) * height;
    if (cells > BLOCK_SCRATCH_CELLS) return BlockPaste::TooLarge;
    if (size - BLOCK_HEADER_SIZE < 2 * cells) return BlockPaste::TooShort;

    LoadLE16Array(g_blockScratch, data + BLOCK_HEADER_SIZE, size_t(cells));
    const uint32_t columns = tx < GRID_SIZE ? std::min(width, GRID_SIZE - tx) : 0;
    const uint32_t rows = ty < GRID_SIZE ? std::min(height, GRID_SIZE - ty) : 0;
    if (rows == 0) return BlockPaste::Pasted;
    for (uint32_t i = 0; i < columns; ++i) {
        uint16_t* column = &doc.m_cells[CellIndex(tx + i, ty)];
        for (uint32_t j = 0; j < rows; ++j) column[j] = g_blockScratch[i + j * width];
    }
    return BlockPaste::Pasted;
}
