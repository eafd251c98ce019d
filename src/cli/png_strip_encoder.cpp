/*
 * Divides an image into strips of whole rows and encodes each one independently. The layout fixes
 * the row counts; Encode draws a strip together with the rows before it, filters them and hands
 * the earlier ones to the compressor as history. The encoder's buffers are reused, so the
 * reference from DrawFiltered holds only until its next call.
 */
#include "cli/png_strip_encoder.h"

#include <algorithm>

CPngStripLayout::CPngStripLayout(uint32_t w, uint32_t h, size_t stripBytes)
    : width(w), height(h), rowBytes(PngRowBytes(w)) {
    const uint64_t wanted = (std::max<size_t>(stripBytes, 1) + rowBytes - 1) / rowBytes;
    // At least one row, even when a row is longer than stripBytes.
    stripRows = uint32_t(std::clamp<uint64_t>(wanted, 1, std::max<uint32_t>(h, 1)));
    // For a width of 100 a row has 301 bytes, so 109 rows cover the window; the extra one makes
    // 110 and serves only as the row above.
    contextRows = uint32_t((DEFLATE_WINDOW + rowBytes - 1) / rowBytes + 1);
    count = uint32_t((uint64_t(h) + stripRows - 1) / stripRows);
}

uint32_t CPngStripLayout::Rows(uint32_t strip) const {
    return std::min(stripRows, height - Top(strip));
}

const std::vector<uint8_t>& CPngStripEncoder::DrawFiltered(uint32_t first, uint32_t end,
                                                           PngFilter filter) {
    const uint32_t width = m_layout.width;
    const uint32_t drawn = end - first;
    m_pixels.resize(size_t(drawn) * width);
    m_source(first, drawn, m_pixels.data());

    const uint32_t skipped = first == 0 ? 0 : 1;
    const size_t rgbBytes = size_t(width) * 3;
    const size_t rowBytes = PngRowBytes(width);
    for (auto& row : m_rgb) row.resize(rgbBytes);
    m_filtered.resize(size_t(drawn - skipped) * rowBytes);
    for (uint32_t r = 0; r < drawn; ++r) {
        // Two buffers alternate, so the other one still holds the previous row.
        uint8_t* rgb = m_rgb[r & 1].data();
        PackRgb(m_pixels.data() + size_t(r) * width, width, rgb);
        if (r < skipped) continue;
        const uint8_t* prior = first + r == 0 ? nullptr : m_rgb[(r + 1) & 1].data();
        FilterRow(filter, prior, rgb, rgbBytes, m_filtered.data() + size_t(r - skipped) * rowBytes);
    }
    return m_filtered;
}

bool CPngStripEncoder::Encode(uint32_t strip, PngEncodedStrip& out) {
    const CPngStripLayout& l = m_layout;
    const uint32_t top = l.Top(strip);
    // With 110 context rows, top 200 draws from row 90 and leaves 109 rows of history; top 50
    // draws from row 0 and keeps all 50.
    const uint32_t first = top - std::min(top, l.contextRows);
    const std::vector<uint8_t>& filtered = DrawFiltered(first, top + l.Rows(strip), l.filter);

    // The rows before the strip's own prime the compressor.
    const size_t historySize = size_t(top - first - (first == 0 ? 0 : 1)) * l.rowBytes;
    const uint8_t* data = filtered.data() + historySize;
    out.size = filtered.size() - historySize;
    // Sums the strip's own bytes only, as the history belongs to earlier strips.
    out.adler = adler32_z(adler32(0L, Z_NULL, 0), data, out.size);
    out.bytes.clear();
    out.ok = m_compressor.Compress(filtered.data(), historySize, data, out.size,
                                   strip + 1 == l.count, out.bytes);
    return out.ok;
}
