#pragma once

#include <cstdint>

// Copies `rows` rows of `width` pixels from src to dst (strides in pixels; the two areas do
// not overlap). Long rows are written past the cache: a window-sized copy that nothing here
// reads again would otherwise pull every destination line into the cache first, and that
// costs as much as the copy itself.
void StreamPixelRows(uint32_t* dst, int64_t dstStride, const uint32_t* src, int64_t srcStride,
                     int64_t width, int64_t rows);
