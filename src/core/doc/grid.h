#pragma once

#include <cstddef>
#include <cstdint>

// The cell grid is a fixed GRID_SIZE x GRID_SIZE block stored column by column.
constexpr uint32_t GRID_SIZE = 1023;
constexpr size_t GRID_CELLS = size_t(GRID_SIZE) * GRID_SIZE;

// Element of cell (x, y) in m_cells; both coordinates must be below GRID_SIZE.
constexpr size_t CellIndex(uint32_t x, uint32_t y) { return size_t(x) * GRID_SIZE + y; }

constexpr bool InGrid(int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < GRID_SIZE && y < GRID_SIZE;
}

// The last column (from W) or row (from H) that every walk over the map covers: walks include
// both ends, and a W or H set past the grid is cut so that no walk leaves it.
constexpr uint32_t LastWalked(uint32_t extent) {
    return extent < GRID_SIZE ? extent : GRID_SIZE - 1;
}
