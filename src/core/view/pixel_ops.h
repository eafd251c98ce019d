#pragma once

#include <cstdint>

#include "core/view/pixel_buffer.h"

// 64-bit forms of the renderer's copies, for positions that chip sizes and indices can push
// past the int32 range. Same contracts as CopyPixels and FillBlack.
void CopyPixels64(const PixelBuffer* src, int64_t sx, int64_t sy, PixelBuffer& dst, int64_t dx,
                  int64_t dy, int64_t w, int64_t h);
void FillBlack64(PixelBuffer& dst, int64_t left, int64_t top, int64_t right, int64_t bottom);

// Pointer to pixel (x, y) of a buffer; the caller has checked that it lies inside.
inline uint32_t* PixelAt(const PixelBuffer& b, int64_t x, int64_t y) {
    return b.bits + y * int64_t(b.stride) + x;
}
