#pragma once

#include <cstdint>
#include <string>

// The chip bitmap as an exporter needs it: its pixel size and how many whole chips it holds.
struct ChipSheet {
    uint32_t imageWidth = 0;
    uint32_t imageHeight = 0;
    uint32_t chipWidth = 16;
    uint32_t chipHeight = 16;

    uint32_t PerRow() const;  // whole chips in a row (0 when the bitmap is narrower)
    uint32_t Rows() const;    // whole chip rows
    uint64_t Count() const { return uint64_t(PerRow()) * Rows(); }
    bool Holds(uint32_t index) const { return index < Count(); }
};
