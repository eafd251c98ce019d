#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

// The cell grid is a fixed GRID_SIZE x GRID_SIZE block stored column by column.
constexpr uint32_t GRID_SIZE = 1023;
constexpr size_t GRID_CELLS = size_t(GRID_SIZE) * GRID_SIZE;
constexpr size_t GRID_BYTES = GRID_CELLS * sizeof(uint16_t);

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

// The cells of one grid, GRID_CELLS values from one calloc. Memory fresh from the system is
// zero already and calloc knows when it is, so a page of cells costs nothing until a map
// reaches it. Converts to a pointer to its first cell (for indexing, pointer arithmetic and
// copies); its size is GRID_BYTES, not sizeof.
class CCellBlock {
public:
    CCellBlock() : m_block(static_cast<uint16_t*>(std::calloc(GRID_CELLS, sizeof(uint16_t)))) {
        if (!m_block) throw std::bad_alloc();
    }

    operator uint16_t*() { return m_block.get(); }
    operator const uint16_t*() const { return m_block.get(); }
    uint16_t* begin() { return m_block.get(); }
    uint16_t* end() { return m_block.get() + GRID_CELLS; }
    const uint16_t* begin() const { return m_block.get(); }
    const uint16_t* end() const { return m_block.get() + GRID_CELLS; }

private:
    struct CFree {
        void operator()(uint16_t* block) const noexcept { std::free(block); }
    };
    std::unique_ptr<uint16_t[], CFree> m_block;
};
