#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/doc/grid.h"

class CTessellorDoc;

// A map block: uint16 W, uint16 H, W x H uint16 cells row by row from the top (block cell
// (i, j) is element i + j * W), then a uint16 0. All little-endian; 2 * W * H + 6 bytes.
//
// Large enough for every selection: maps read from files may be up to 1022 x 1022, whose
// walk range is the whole grid.
constexpr uint32_t BLOCK_SCRATCH_CELLS = uint32_t(GRID_CELLS);
extern uint16_t g_blockScratch[BLOCK_SCRATCH_CELLS];

constexpr size_t MapBlockSize(uint32_t width, uint32_t height) {
    return 2 * size_t(width) * height + 6;
}

// Builds the block of the select corners: ordered, far edges cut at the map. False, with
// `block` untouched, when the near edge lies beyond the map or is negative, so no cell
// outside the walk range is read.
bool BuildMapBlock(const CTessellorDoc& doc, std::vector<uint8_t>& block);

enum class BlockPaste {
    Pasted,    // every cell inside the grid was written (zeros too)
    TooShort,  // fewer bytes than the header, or than its W x H cells need
    TooLarge,  // W x H exceeds the scratch array
};

// Writes a block's cells into the grid with its top-left cell at (tx, ty); cells outside the
// grid are dropped. A refused block writes nothing.
BlockPaste PasteMapBlock(CTessellorDoc& doc, const uint8_t* data, size_t size, uint32_t tx,
                         uint32_t ty);
