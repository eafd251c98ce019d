#pragma once

#include <cstdint>

struct CellPoint {
    int32_t x;
    int32_t y;
    bool operator==(const CellPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CellPoint& o) const { return !(*this == o); }
};

constexpr uint32_t LINE_STEP_LIMIT = 100;

// Distance of (px, py) from the line through (x1, y1) and (x2, y2), in cells; the slope
// always carries the 0.00001 added to the x difference.
double DistanceToLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py);

// The next cell of the trace from (sx, sy) to (ex, ey) after (cx, cy).
CellPoint NextLineCell(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t cx, int32_t cy);

// Visits the start cell, then each step's cell, until the end cell or LINE_STEP_LIMIT steps.
// The first step is always taken, so a start equal to the end visits two cells.
template <class Visit>
void TraceLine(int32_t sx, int32_t sy, int32_t ex, int32_t ey, Visit&& visit) {
    CellPoint c{sx, sy};
    visit(c);
    uint32_t steps = 0;
    do {
        c = NextLineCell(sx, sy, ex, ey, c.x, c.y);
        visit(c);
        ++steps;
    } while (steps < LINE_STEP_LIMIT && !(c.x == ex && c.y == ey));
}
