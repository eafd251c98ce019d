#include "core/view/line_trace.h"

#include <cmath>

double DistanceToLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
    // Differences in double, so cells far apart cannot overflow 32 bits.
    const double dx = double(x2) - double(x1);
    const double dy = double(y2) - double(y1);
    // The offset is added to every x difference, not only to a zero one, so every slope is
    // very slightly off; the traced cells depend on it.
    const double m = dy / (dx + 0.00001);
    const double d =
        (m * (double(px) - double(x1)) - (double(py) - double(y1))) / std::sqrt(m * m + 1);
    return d < 0 ? -d : d;
}

CellPoint NextLineCell(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t cx, int32_t cy) {
    const int32_t gx = ex < cx ? -1 : 1;
    const int32_t gy = ey < cy ? -1 : 1;
    static const int32_t CANDIDATE_STEPS[3][2] = {{1, 0}, {0, 1}, {1, 1}};
    double best = 10000.0;
    CellPoint chosen{cx, cy};
    for (const auto& step : CANDIDATE_STEPS) {
        // Wrapping arithmetic: a cell at the edge of the int32 range must not be undefined.
        const int32_t x = int32_t(uint32_t(cx) + uint32_t(gx * step[0]));
        const int32_t y = int32_t(uint32_t(cy) + uint32_t(gy * step[1]));
        const double d = DistanceToLine(sx, sy, ex, ey, x, y);
        // Not greater, so of equally near candidates the later one wins.
        if (!(d > best)) {
            best = d;
            chosen = CellPoint{x, y};
        }
    }
    return chosen;
}
