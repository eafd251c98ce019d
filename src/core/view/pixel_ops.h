#pragma once

#include <cstdint>

#include "core/view/pixel_buffer.h"

// The renderer's copies in 64-bit positions, which chip sizes and indices can push past the
// int32 range.

// Copies a w x h block from src at (sx, sy) to dst at (dx, dy), clipped to dst. Source
// pixels outside src, or every pixel when src is null, come out black; nothing outside
// either buffer is read or written.
void CopyPixels64(const PixelBuffer* src, int64_t sx, int64_t sy, PixelBuffer& dst, int64_t dx,
                  int64_t dy, int64_t w, int64_t h);
// Fills [left, right) x [top, bottom) of dst with black, clipped to dst.
void FillBlack64(PixelBuffer& dst, int64_t left, int64_t top, int64_t right, int64_t bottom);

// Pointer to pixel (x, y) of a buffer; the caller has checked that it lies inside.
inline uint32_t* PixelAt(const PixelBuffer& b, int64_t x, int64_t y) {
    return b.bits + y * int64_t(b.stride) + x;
}
