#include "core/view/stream_copy.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Shorter rows gain nothing: their lines are mostly partial, and a partial line written past
// the cache costs a read in memory anyway.
constexpr int64_t STREAMED_ROW = 64;

#if defined(__SSE2__)
// No library copies past the cache below the multi-megabyte sizes where the C library starts
// to, and a window is copied row by row, so this is written with the compiler's intrinsics.
inline void StreamFour(uint32_t* dst, const uint32_t* src) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(dst),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(src)));
}

// The processor takes a load whose address matches a waiting store's in its low 12 bits for
// one that depends on it. When the target lies a little way ahead of the source, each load
// meets the store just written; walking the row backwards keeps the loads ahead instead.
bool LoadsWouldWaitOnStores(const uint32_t* dst, const uint32_t* src) {
    constexpr uintptr_t PAGE = 4096;
    const uintptr_t ahead =
        (reinterpret_cast<uintptr_t>(dst) - reinterpret_cast<uintptr_t>(src)) % PAGE;
    return ahead != 0 && ahead < PAGE / 2;
}

void StreamRow(uint32_t* dst, const uint32_t* src, int64_t width) {
    // Stores past the cache want 16-byte aligned targets; rows of a 32-bit image are 4-aligned.
    int64_t head = int64_t((16 - (reinterpret_cast<uintptr_t>(dst) & 15)) & 15) / 4;
    const int64_t body = (width - head) / 4 * 4;
    const int64_t tail = head + body;
    for (int64_t i = 0; i < head; ++i) dst[i] = src[i];
    if (LoadsWouldWaitOnStores(dst, src)) {
        for (int64_t i = tail - 4; i >= head; i -= 4) StreamFour(dst + i, src + i);
    } else {
        for (int64_t i = head; i < tail; i += 4) StreamFour(dst + i, src + i);
    }
    for (int64_t i = tail; i < width; ++i) dst[i] = src[i];
}
#endif

}  // namespace

void StreamPixelRows(uint32_t* dst, int64_t dstStride, const uint32_t* src, int64_t srcStride,
                     int64_t width, int64_t rows) {
    if (width <= 0 || rows <= 0) return;
#if defined(__SSE2__)
    if (width >= STREAMED_ROW && (reinterpret_cast<uintptr_t>(dst) & 3) == 0) {
        for (int64_t y = 0; y < rows; ++y)
            StreamRow(dst + y * dstStride, src + y * srcStride, width);
        // Whoever reads the pixels next (another thread, the display server) sees them all.
        _mm_sfence();
        return;
    }
#endif
    for (int64_t y = 0; y < rows; ++y)
        std::memcpy(dst + y * dstStride, src + y * srcStride, size_t(width) * 4);
}
