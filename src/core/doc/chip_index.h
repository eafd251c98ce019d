#pragma once

#include <cstdint>

// The one rule that turns a chip position of the chip bitmap into a cell value and back.
// A strip at the right edge narrower than one chip holds no chip.
constexpr uint32_t ChipsPerRow(uint32_t bitmapWidth, uint32_t chipWidth) {
    return chipWidth == 0 ? 0 : bitmapWidth / chipWidth;
}

// Index of the chip at chip column c, chip row r: the low 16 bits of c + r * perRow.
constexpr uint16_t ChipIndexAt(int32_t column, int32_t row, uint32_t perRow) {
    return uint16_t(uint32_t(column) + uint32_t(row) * perRow);
}

struct ChipPosition {
    uint32_t column;
    uint32_t row;
};

// Chip column and row that an index names; false when a row holds no whole chip.
constexpr bool ChipPositionOf(uint32_t index, uint32_t perRow, ChipPosition& out) {
    if (perRow == 0) return false;
    out.column = index % perRow;
    out.row = index / perRow;
    return true;
}
