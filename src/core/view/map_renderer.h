#pragma once

#include <cstdint>

#include "core/view/map_layer_cells.h"
#include "core/view/pixel_buffer.h"

class CTessellorDoc;

// Fills a rectangle of dst with black, clipped to dst.
void FillBlack(PixelBuffer& dst, const PixelRect& rect);

// Draws chip `index` of the chip sheet with its top-left corner at (x, y) of dst. With no
// whole chip in a bitmap row the chip is black.
void DrawChip(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst, uint16_t index,
              int32_t x, int32_t y);

// The palette selection's top-left chip at (x, y) of dst.
void DrawSelectedChip(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst,
                      int32_t x, int32_t y);

// The map layer: every cell of the walk range that meets clip (map pixels), drawn at its map
// pixel minus the origin (ox, oy). It only reads the document; callers default a zero chip
// bitmap width first. Tiny chips take a path that does not pay a copy call per cell.
void DrawMapLayer(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst,
                  const PixelRect& clip, int32_t ox, int32_t oy);

// Chips of width x height pixels, perRow to a row of the sheet they are taken from: the chip
// sheet itself, or a reduction of it.
struct ChipGrid {
    int64_t width = 0;
    int64_t height = 0;
    uint32_t perRow = 0;
};

// The cells drawn with chips of that grid, cell (x, y) at (x, y) x the chip size minus the
// origin (ox, oy).
void DrawCells(const CTessellorDoc& doc, const CellRange& cells, const PixelBuffer* chips,
               const ChipGrid& grid, PixelBuffer& dst, int64_t ox, int64_t oy);
