#include "core/view/one_pixel_layer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/doc/grid.h"
#include "core/view/pixel_ops.h"

namespace {

constexpr uint32_t INDICES = 65536;

// Pixel of every chip index, so a cell costs one load instead of a division. Kept from paint
// to paint while the sheet, as its content key and shape tell, and the chips per row stay.
struct PixelTable {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(INDICES);
    PixelSource source;
    uint32_t perRow = 0;

    bool Holds(const PixelBuffer& chips, uint32_t chipsPerRow) const {
        return source.Serves(chips) && chipsPerRow == perRow;
    }
};

const uint32_t* PixelOfEveryIndex(const PixelBuffer& chips, uint32_t perRow) {
    thread_local PixelTable table;
    if (table.Holds(chips, perRow)) return table.pixels.data();
    // Chip row r holds indices r * perRow onward: a row of the sheet, cut or padded black.
    const uint32_t inSheet = uint32_t(std::min<int64_t>(perRow, chips.width));
    for (uint32_t first = 0, row = 0; first < INDICES; first += perRow, ++row) {
        const uint32_t count = std::min(perRow, INDICES - first);
        uint32_t* out = table.pixels.data() + first;
        const uint32_t copied = int64_t(row) < chips.height ? std::min(count, inSheet) : 0;
        if (copied) std::memcpy(out, PixelAt(chips, 0, row), size_t(copied) * 4);
        std::fill(out + copied, out + count, PIXEL_BLACK);
    }
    table.source = PixelSource::Of(chips);
    table.perRow = perRow;
    return table.pixels.data();
}

// Four cells of one column, the first in the low bits as in memory on little-endian machines.
inline uint64_t LoadCells(const uint16_t* p) {
    uint16_t c[4];
    std::memcpy(c, p, sizeof c);
    return uint64_t(c[0]) | uint64_t(c[1]) << 16 | uint64_t(c[2]) << 32 | uint64_t(c[3]) << 48;
}

// Four pixels of one row, two to a store.
inline void StoreFour(uint32_t* out, uint64_t cells, const uint32_t* table) {
    const uint64_t a = table[cells & 0xFFFF] | uint64_t(table[(cells >> 16) & 0xFFFF]) << 32;
    const uint64_t b = table[(cells >> 32) & 0xFFFF] | uint64_t(table[cells >> 48]) << 32;
    std::memcpy(out, &a, 8);
    std::memcpy(out + 2, &b, 8);
}

// A 4 x 4 block: the cells come four rows of a column at a time and are turned in registers
// into four columns of a row, so the column-major grid is read once, in order, down each column.
inline void DrawBlock(const uint16_t* cells, const uint32_t* table, uint32_t* out, int64_t stride) {
    constexpr uint64_t EVEN16 = 0x0000FFFF0000FFFFull;
    constexpr uint64_t LOW32 = 0x00000000FFFFFFFFull;
    const uint64_t c0 = LoadCells(cells);
    const uint64_t c1 = LoadCells(cells + GRID_SIZE);
    const uint64_t c2 = LoadCells(cells + 2 * GRID_SIZE);
    const uint64_t c3 = LoadCells(cells + 3 * GRID_SIZE);
    // Pairs of columns: rows 0 and 2, then rows 1 and 3.
    const uint64_t p01even = (c0 & EVEN16) | (c1 & EVEN16) << 16;
    const uint64_t p01odd = (c0 >> 16 & EVEN16) | (c1 & ~EVEN16);
    const uint64_t p23even = (c2 & EVEN16) | (c3 & EVEN16) << 16;
    const uint64_t p23odd = (c2 >> 16 & EVEN16) | (c3 & ~EVEN16);
    StoreFour(out, (p01even & LOW32) | p23even << 32, table);
    StoreFour(out + stride, (p01odd & LOW32) | p23odd << 32, table);
    StoreFour(out + 2 * stride, p01even >> 32 | (p23even & ~LOW32), table);
    StoreFour(out + 3 * stride, p01odd >> 32 | (p23odd & ~LOW32), table);
}

}  // namespace

void DrawOnePixelCells(const uint16_t* cells, size_t columns, size_t rows, const PixelBuffer& chips,
                       uint32_t perRow, PixelBuffer& dst, int64_t left, int64_t top) {
    const uint32_t* table = PixelOfEveryIndex(chips, perRow);
    const int64_t stride = dst.stride;
    const size_t fullColumns = columns / 4 * 4;
    const size_t fullRows = rows / 4 * 4;
    // Bands four rows high across the whole width: each band reads the next few cells down
    // every column, so the grid streams by once while the band's pixels are written in order.
    for (size_t row = 0; row < fullRows; row += 4) {
        uint32_t* out = PixelAt(dst, left, top + int64_t(row));
        for (size_t column = 0; column < fullColumns; column += 4)
            DrawBlock(cells + column * GRID_SIZE + row, table, out + column, stride);
    }
    // The right and bottom strips narrower than a block, cell by cell.
    for (size_t row = 0; row < rows; ++row) {
        uint32_t* out = PixelAt(dst, left, top + int64_t(row));
        const size_t from = row < fullRows ? fullColumns : 0;
        for (size_t column = from; column < columns; ++column)
            out[column] = table[cells[column * GRID_SIZE + row]];
    }
}
