/*
 * Shrinks a chip sheet by averaging square blocks of its pixels and keeps the results per thread,
 * with a slot for each power of two from 2 to 32. A kept reduction is reused while the sheet's
 * key, address and shape match; otherwise Reduce fills the slot again.
 */
#include "core/view/reduced_chips.h"

#include <algorithm>
#include <vector>

#include "core/view/pixel_ops.h"

namespace {

// One reduction per level of the last sheet seen: a zoom back and forth costs nothing.
struct Reduction {
    std::vector<uint32_t> pixels;
    // Points into pixels, so refilling the slot ends the life of what an earlier call returned.
    PixelBuffer buffer;
    PixelSource source;

    bool Holds(const PixelBuffer& sheet) const { return source.Serves(sheet); }
};

constexpr int MAX_DOWN_SHIFT = 5;  // cached reductions by 2, 4, 8, 16 and 32

void Reduce(const PixelBuffer& sheet, int32_t down, Reduction& out) {
    // Rounded up so that a partial block at the edge gets a pixel too: 100 pixels reduced by 8
    // give 13.
    const int64_t width = (int64_t(sheet.width) + down - 1) / down;
    const int64_t height = (int64_t(sheet.height) + down - 1) / down;
    out.pixels.assign(size_t(width * height), PIXEL_BLACK);
    const int64_t count = int64_t(down) * down;
    for (int64_t y = 0; y < height; ++y)
        for (int64_t x = 0; x < width; ++x)
            out.pixels[size_t(y * width + x)] =
                BoxAverage(sheet, x * down, y * down, (x + 1) * down, (y + 1) * down, count);
    out.buffer = PixelBuffer{out.pixels.data(), int32_t(width), int32_t(height), int32_t(width),
                             // Its own key, so tables built from it are told apart from the
                             // sheet's and from other levels'.
                             sheet.contentKey ? sheet.contentKey * 64 + uint64_t(down) : 0};
    out.source = PixelSource::Of(sheet);
}

// 0 stands for a factor without a slot of its own, such as 3 or 64.
int ShiftOf(int32_t down) {
    for (int s = 1; s <= MAX_DOWN_SHIFT; ++s)
        if (down == 1 << s) return s;
    return 0;
}

}  // namespace

uint32_t BoxAverage(const PixelBuffer& src, int64_t left, int64_t top, int64_t right,
                    int64_t bottom, int64_t count) {
    // Only the loops are cut to the buffer, not count, so the missing pixels weigh in as black.
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, src.width);
    bottom = std::min<int64_t>(bottom, src.height);
    uint64_t r = 0, g = 0, b = 0;
    for (int64_t y = top; y < bottom; ++y) {
        const uint32_t* p = PixelAt(src, 0, y);
        for (int64_t x = left; x < right; ++x) {
            r += (p[x] >> 16) & 0xFF;
            g += (p[x] >> 8) & 0xFF;
            b += p[x] & 0xFF;
        }
    }
    if (count <= 0) return PIXEL_BLACK;
    // Adding half rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3.
    const uint64_t n = uint64_t(count), half = n / 2;
    return PIXEL_BLACK | uint32_t((r + half) / n) << 16 | uint32_t((g + half) / n) << 8 |
           uint32_t((b + half) / n);
}

const PixelBuffer& ReducedChips(const PixelBuffer& sheet, int32_t down) {
    thread_local Reduction cached[MAX_DOWN_SHIFT + 1];
    thread_local Reduction uncached;
    const int shift = ShiftOf(down);
    Reduction& slot = shift && sheet.contentKey ? cached[shift] : uncached;
    // The shared slot is redone on every call, because Holds compares the sheet but not the
    // factor: after a reduction by 3 it would also accept one by 5.
    if (!slot.Holds(sheet) || &slot == &uncached) Reduce(sheet, down, slot);
    return slot.buffer;
}
