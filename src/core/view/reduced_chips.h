#pragma once

#include <cstdint>

#include "core/view/pixel_buffer.h"

// The chip sheet shrunk by `down` on both axes with a box filter: pixel (x, y) is the average
// of the sheet's down x down block from (x, y) x down, pixels beyond the sheet counted black
// as a chip copy reads them. A chip whose sides are multiples of `down` shrinks to exactly
// its own pixels' averages. Kept while the sheet's content key stays; a sheet without a key
// is worked out again on every call. Valid until the next call.
const PixelBuffer& ReducedChips(const PixelBuffer& sheet, int32_t down);

// The average of the pixels of `src` in [left, right) x [top, bottom), pixels outside it
// black; `count` is the box's size, so pixels beyond the buffer count as black.
uint32_t BoxAverage(const PixelBuffer& src, int64_t left, int64_t top, int64_t right,
                    int64_t bottom, int64_t count);
