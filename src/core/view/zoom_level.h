#pragma once

#include <cstdint>

// Screen pixels per map pixel as a fraction: either up or down is 1.
struct ZoomLevel {
    int32_t up = 1;
    int32_t down = 1;

    bool IsActual() const { return up == down; }
    bool operator==(const ZoomLevel& o) const { return up == o.up && down == o.down; }
};

// 1/16 to 8, smallest first; index ACTUAL_ZOOM is one map pixel per screen pixel.
constexpr ZoomLevel ZOOM_LEVELS[] = {{1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1},
                                     {2, 1},  {3, 1}, {4, 1}, {6, 1}, {8, 1}};
constexpr int ZOOM_LEVEL_COUNT = int(sizeof ZOOM_LEVELS / sizeof ZOOM_LEVELS[0]);
constexpr int ACTUAL_ZOOM = 4;

// The screen pixel a map pixel lands on: floor(x x level).
int64_t ScreenOf(int64_t mapPixel, ZoomLevel level);
// The end of the screen pixels a span of map pixels ending (excluded) at mapEnd reaches:
// ceil(mapEnd x level).
int64_t ScreenEnd(int64_t mapEnd, ZoomLevel level);
// The map pixel a screen pixel shows; zoomed out, the first of those that land on it.
int64_t MapOf(int64_t screenPixel, ZoomLevel level);

// The largest level at which `extent` map pixels fit into `room` screen pixels on both axes;
// the smallest level when none does.
int FittingZoom(int64_t extentX, int64_t extentY, int64_t roomX, int64_t roomY);
