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
