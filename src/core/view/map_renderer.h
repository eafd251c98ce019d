#pragma once

#include <cstdint>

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
