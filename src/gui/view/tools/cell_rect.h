#pragma once

#include <algorithm>
#include <cstdint>

#include "core/doc/grid.h"

// A block of cells, both ends included; empty when right < left or bottom < top.
struct CellRect {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;

    bool IsEmpty() const { return right < left || bottom < top; }
};

// The cells between two corners of a drag, cut at the map's last walked column and row. Only
// the far edges stop at the map; the near ones follow the mouse freely.
inline CellRect CellsBetween(int32_t sx, int32_t sy, int32_t ex, int32_t ey, uint32_t mapWidth,
                             uint32_t mapHeight) {
    return CellRect{std::min(sx, ex), std::min(sy, ey),
                    std::min<int64_t>(std::max(sx, ex), LastWalked(mapWidth)),
                    std::min<int64_t>(std::max(sy, ey), LastWalked(mapHeight))};
}

inline CellRect Intersect(const CellRect& a, const CellRect& b) {
    return CellRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
}
