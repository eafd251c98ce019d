#pragma once
// Pixel buffers that show a write outside them, chip sheets of distinct pixels, and random
// scenes for the map layer: a document, a sheet, a destination, an origin and a clip.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "core/doc/tessellor_doc.h"
#include "core/view/pixel_buffer.h"

namespace map_layer_scenes {

constexpr uint32_t SENTINEL = 0x12345678u;  // never a pixel of a chip sheet below
constexpr uint32_t PADDING = 0x0BADF00Du;   // stride padding of a chip sheet: must never show

// A pixel buffer with a guard row above and below and padding at the end of each row, so a
// write outside the buffer shows up in the storage.
struct CTestBuffer {
    std::vector<uint32_t> store;
    PixelBuffer buf;

    CTestBuffer(int32_t width, int32_t height, uint32_t fill = SENTINEL, uint32_t pad = SENTINEL) {
        const int32_t stride = width + 3;
        store.assign(size_t(stride) * (height + 2), pad);
        buf = PixelBuffer{store.data() + stride, width, height, stride};
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) At(x, y) = fill;
    }
    uint32_t& At(int64_t x, int64_t y) { return buf.bits[y * buf.stride + x]; }
    uint32_t At(int64_t x, int64_t y) const { return buf.bits[y * buf.stride + x]; }
    bool Inside(int64_t x, int64_t y) const {
        return x >= 0 && y >= 0 && x < buf.width && y < buf.height;
    }
};

// A chip sheet whose every pixel is distinct, with padding that must never be read.
inline CTestBuffer Sheet(int32_t width, int32_t height) {
    CTestBuffer sheet(width, height, 0, PADDING);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            sheet.At(x, y) = 0xFF000000u | (uint32_t(y << 12 | x) + 1);
    return sheet;
}

inline std::unique_ptr<CTessellorDoc> NewDoc() { return std::make_unique<CTessellorDoc>(); }

struct Scene {
    std::unique_ptr<CTessellorDoc> doc;
    std::unique_ptr<CTestBuffer> chips;
    int32_t dstWidth = 0, dstHeight = 0, ox = 0, oy = 0;
    PixelRect clip;
};

// Cells outside the walk range keep what earlier rounds left there, which must never show.
inline Scene RandomScene(std::mt19937& rng, std::unique_ptr<CTessellorDoc> doc, int32_t maxMap,
                         int32_t maxChip) {
    auto pick = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    };
    Scene s;
    s.doc = std::move(doc);
    CTessellorDoc& d = *s.doc;
    d.m_mapWidth = pick(0, maxMap);
    d.m_mapHeight = pick(0, maxMap);
    d.m_chipWidth = pick(1, maxChip);
    d.m_chipHeight = pick(1, maxChip);
    // Sometimes narrower than a chip, sometimes 0, and not always the sheet's real size.
    d.m_chipBitmapWidth = pick(0, 5) == 0 ? 0 : pick(0, 4 * maxChip);
    if (pick(0, 6) != 0)
        s.chips = std::make_unique<CTestBuffer>(Sheet(pick(1, 4 * maxChip), pick(1, 4 * maxChip)));
    for (uint32_t x = 0; x <= d.m_mapWidth + 1; ++x)
        for (uint32_t y = 0; y <= d.m_mapHeight + 1; ++y)
            d.SetCell(x, y, uint16_t(pick(0, 9) == 0 ? 65535 - pick(0, 3) : pick(0, 20)));
    const int32_t mapW = int32_t(d.m_mapWidth + 2) * d.m_chipWidth;
    const int32_t mapH = int32_t(d.m_mapHeight + 2) * d.m_chipHeight;
    s.dstWidth = pick(1, mapW);
    s.dstHeight = pick(1, mapH);
    s.ox = pick(-mapW / 2, mapW / 2);
    s.oy = pick(-mapH / 2, mapH / 2);
    s.clip.left = pick(-mapW / 2, mapW);
    s.clip.top = pick(-mapH / 2, mapH);
    s.clip.right = s.clip.left + pick(0, mapW);
    s.clip.bottom = s.clip.top + pick(0, mapH);
    return s;
}

}  // namespace map_layer_scenes
