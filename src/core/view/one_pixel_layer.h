#pragma once

#include <cstddef>
#include <cstdint>

#include "core/view/pixel_buffer.h"

// The map layer for 1 x 1 chips: `columns` x `rows` cells of the grid from `cells` (the first
// cell; columns GRID_SIZE apart) drawn at dst (left, top) onward, all inside dst. perRow is
// at least 1 and chips is not null.
void DrawOnePixelCells(const uint16_t* cells, size_t columns, size_t rows, const PixelBuffer& chips,
                       uint32_t perRow, PixelBuffer& dst, int64_t left, int64_t top);
