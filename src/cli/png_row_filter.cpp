#include "cli/png_row_filter.h"

#include <cstring>

// The filters are written here because zlib has none and libpng keeps its own inside its
// writer, which compresses on one thread only.

void PackRgb(const uint32_t* pixels, uint32_t width, uint8_t* rgb) {
    for (uint32_t x = 0; x < width; ++x, rgb += 3) {
        const uint32_t p = pixels[x];
        rgb[0] = uint8_t(p >> 16);
        rgb[1] = uint8_t(p >> 8);
        rgb[2] = uint8_t(p);
    }
}

void FilterRow(PngFilter filter, const uint8_t* prior, const uint8_t* rgb, size_t size,
               uint8_t* out) {
    out[0] = uint8_t(filter);
    ++out;
    // Up on the first row subtracts a row of zeros.
    if (filter == PngFilter::None || !prior) {
        std::memcpy(out, rgb, size);
        return;
    }
    for (size_t i = 0; i < size; ++i) out[i] = uint8_t(rgb[i] - prior[i]);
}
