/*
 * Converts positions between map and screen pixels with floor division, so that negative positions
 * round the same way as positive ones, and picks the largest level that fits a given room.
 */
#include "core/view/zoom_level.h"

namespace {

// Division rounding towards minus infinity, for positions left of or above the map.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

int64_t ScreenOf(int64_t mapPixel, ZoomLevel level) {
    return FloorDiv(mapPixel * level.up, level.down);
}

int64_t ScreenEnd(int64_t mapEnd, ZoomLevel level) {
    // Negating twice turns the floor into a ceiling: 5 map pixels at 1/4 end at 2.
    return -FloorDiv(-mapEnd * level.up, level.down);
}

int64_t MapOf(int64_t screenPixel, ZoomLevel level) {
    return FloorDiv(screenPixel * level.down, level.up);
}

int FittingZoom(int64_t extentX, int64_t extentY, int64_t roomX, int64_t roomY) {
    for (int i = ZOOM_LEVEL_COUNT - 1; i > 0; --i)
        if (ScreenEnd(extentX, ZOOM_LEVELS[i]) <= roomX &&
            ScreenEnd(extentY, ZOOM_LEVELS[i]) <= roomY)
            return i;
    return 0;
}
