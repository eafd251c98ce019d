#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cli/png_row_filter.h"
#include "cli/png_strip_compressor.h"
#include "cli/png_strip_writer.h"

// How an image is cut into strips of rows.
struct CPngStripLayout {
    CPngStripLayout(uint32_t width, uint32_t height, size_t stripBytes);

    uint32_t Top(uint32_t strip) const { return strip * stripRows; }
    uint32_t Rows(uint32_t strip) const;

    uint32_t width;
    uint32_t height;
    size_t rowBytes;     // one filtered row
    uint32_t stripRows;  // rows of every strip but perhaps the last
    // Rows drawn again before a strip: enough to fill the deflate window, and one more that
    // the first of them is filtered against.
    uint32_t contextRows;
    uint32_t count;  // strips
    PngFilter filter = PngFilter::Up;
};

// One strip, compressed: a piece of a raw deflate stream, with the Adler-32 checksum and
// length of the filtered bytes it holds.
struct PngEncodedStrip {
    std::vector<uint8_t> bytes;
    uLong adler = 1;
    size_t size = 0;
    bool ok = false;
};

// Draws, filters and compresses strips; holds one thread's buffers from strip to strip.
class CPngStripEncoder {
public:
    CPngStripEncoder(const CPngStripLayout& layout, const PngRowSource& source)
        : m_layout(layout), m_source(source) {}

    // Replaces out with the given strip; false (and out.ok false) on a zlib failure.
    bool Encode(uint32_t strip, PngEncodedStrip& out);

    // Draws rows first to end - 1 and returns them filtered, the row at `first` left out
    // unless it is the image's first row: it is there only as the row above the next one.
    const std::vector<uint8_t>& DrawFiltered(uint32_t first, uint32_t end, PngFilter filter);

private:
    const CPngStripLayout& m_layout;
    const PngRowSource& m_source;
    std::vector<uint32_t> m_pixels;
    std::vector<uint8_t> m_rgb[2];
    std::vector<uint8_t> m_filtered;
    CPngStripCompressor m_compressor;
};
