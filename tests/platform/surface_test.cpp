// Memory surfaces: black as far as paints reach.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(LazySurface, EachPrepareBlackensOnlyWhatItNewlyReaches) {
    constexpr uint32_t UNWRITTEN = 0x00123456u;  // stands for memory no one has written yet
    constexpr uint32_t DRAWN = 0xFF00FF00u;
    CMemorySurface surface;
    surface.CreateBlackLazily(8, 6);
    PixelBuffer pixels = surface.Buffer();
    for (int y = 0; y < 6; ++y) std::fill_n(pixels.bits + y * pixels.stride, 8, UNWRITTEN);
    surface.PrepareArea(QSize(3, 2));
    pixels.bits[pixels.stride + 1] = DRAWN;
    surface.PrepareArea(QSize(5, 4));    // grows both ways
    surface.PrepareArea(QSize(2, 5));    // narrower: only the new row
    surface.PrepareArea(QSize(100, 1));  // wider than the surface
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const uint32_t expected = x == 1 && y == 1 ? DRAWN : (y < 5 ? PIXEL_BLACK : UNWRITTEN);
            EXPECT_EQ(pixels.bits[y * pixels.stride + x], expected) << x << "," << y;
        }
}

}  // namespace
