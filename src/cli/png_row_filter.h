#pragma once

#include <cstddef>
#include <cstdint>

// Bytes of one PNG row of an 8-bit RGB image: the filter type, then three bytes a pixel.
inline size_t PngRowBytes(uint32_t width) { return 1 + size_t(width) * 3; }

// The PNG filter types an image is written with. Up turns lines that repeat the line above
// into zeros, which pays for smooth chips; speckled pixel art compresses better unfiltered,
// where deflate finds a chip's lines again along the row.
enum class PngFilter : uint8_t { None = 0, Up = 2 };

// Pixels 0xAARRGGBB as RGB triples; alpha is dropped.
void PackRgb(const uint32_t* pixels, uint32_t width, uint8_t* rgb);

// One filtered PNG row of `size` RGB bytes into out (1 + size bytes). prior is the row
// above, packed, or null for the image's first row.
void FilterRow(PngFilter filter, const uint8_t* prior, const uint8_t* rgb, size_t size,
               uint8_t* out);
