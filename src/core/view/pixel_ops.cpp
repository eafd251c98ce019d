/*
 * Both functions clip to dst in 64-bit arithmetic and then write row by row. The copy passes its
 * clipped block to the fill when there is no source to read.
 */
#include "core/view/pixel_ops.h"

#include <algorithm>
#include <cstring>

#include "core/view/map_renderer.h"

void FillBlack64(PixelBuffer& dst, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    if (dst.IsNull()) return;
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, dst.width);
    bottom = std::min<int64_t>(bottom, dst.height);
    if (right <= left || bottom <= top) return;
    for (int64_t y = top; y < bottom; ++y)
        std::fill_n(PixelAt(dst, left, y), right - left, PIXEL_BLACK);
}

void CopyPixels64(const PixelBuffer* src, int64_t sx, int64_t sy, PixelBuffer& dst, int64_t dx,
                  int64_t dy, int64_t w, int64_t h) {
    if (dst.IsNull() || w <= 0 || h <= 0) return;
    // Clip the destination, moving the source corner along with it.
    int64_t left = std::max<int64_t>(dx, 0);
    int64_t top = std::max<int64_t>(dy, 0);
    const int64_t right = std::min<int64_t>(dx + w, dst.width);
    const int64_t bottom = std::min<int64_t>(dy + h, dst.height);
    if (right <= left || bottom <= top) return;
    if (!src || src->IsNull()) {
        FillBlack64(dst, left, top, right, bottom);
        return;
    }
    // What was cut off at the left and top is skipped in the source too: with dx -3, left is 0 and
    // sx grows by 3.
    sx += left - dx;
    sy += top - dy;
    const int64_t width = right - left;
    // Within each row: [0, lead) black, [lead, tail) copied, [tail, width) black.
    const int64_t lead = std::clamp<int64_t>(-sx, 0, width);
    // With src->width 10, sx -2 and width 15, lead is 2 and tail 12: 2 black pixels, 10 copied, 3
    // black. The lower bound lead keeps the copied length from going negative when the row lies
    // wholly beside src.
    const int64_t tail = std::clamp<int64_t>(src->width - sx, lead, width);
    for (int64_t y = top; y < bottom; ++y) {
        uint32_t* out = PixelAt(dst, left, y);
        const int64_t row = sy + (y - top);
        if (row < 0 || row >= src->height || tail == lead) {
            std::fill_n(out, width, PIXEL_BLACK);
            continue;
        }
        std::fill_n(out, lead, PIXEL_BLACK);
        std::memmove(out + lead, PixelAt(*src, sx + lead, row), size_t(tail - lead) * 4);
        std::fill_n(out + tail, width - tail, PIXEL_BLACK);
    }
}
