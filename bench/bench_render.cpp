// The map layer over a full back buffer, against one plain copy of that buffer.
#include <cstring>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "core/doc/tessellor_doc.h"
#include "core/view/map_renderer.h"

namespace {

constexpr int32_t BACK_WIDTH = 1280;
constexpr int32_t BACK_HEIGHT = 1024;

// buf points into pixels, so pixels is declared first and a copied CBuffer would still draw into
// the original's memory.
struct CBuffer {
    std::vector<uint32_t> pixels;
    PixelBuffer buf;
    CBuffer(int32_t w, int32_t h)
        : pixels(size_t(w) * h, 0xFF336699u), buf{pixels.data(), w, h, w} {
        // Scatters the colours so that neighbouring pixels differ, with alpha forced to opaque.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u);
    }
};

std::unique_ptr<CTessellorDoc> BenchDoc(uint32_t chipSize) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_mapWidth = doc->m_mapHeight = 1000;
    doc->m_chipWidth = doc->m_chipHeight = chipSize;
    doc->m_chipBitmapWidth = doc->m_chipBitmapHeight = 256;
    uint32_t seed = 1;
    // Both bounds are inclusive, which fills 1001 x 1001 cells.
    for (uint32_t x = 0; x <= 1000; ++x)
        for (uint32_t y = 0; y <= 1000; ++y) {
            seed = seed * 1103515245u + 12345u;
            // 16-pixel chips give 16 x 16 = 256 chips and 1-pixel chips 65536, so the largest
            // value, 65535, still fits a cell.
            const uint32_t chips = (256 / chipSize) * (256 / chipSize);
            doc->SetCell(x, y, uint16_t((seed >> 8) % chips));
        }
    return doc;
}

void BM_CopyBackBuffer(benchmark::State& state) {
    CBuffer src(BACK_WIDTH, BACK_HEIGHT), dst(BACK_WIDTH, BACK_HEIGHT);
    for (auto _ : state) {
        std::memcpy(dst.pixels.data(), src.pixels.data(), src.pixels.size() * 4);
        benchmark::DoNotOptimize(dst.pixels.data());
        // Makes the compiler treat the copied pixels as read, so no repeat of the same copy is
        // dropped.
        benchmark::ClobberMemory();
    }
}

void DrawFullBackBuffer(benchmark::State& state, uint32_t chipSize) {
    auto doc = BenchDoc(chipSize);
    CBuffer chips(256, 256), dst(BACK_WIDTH, BACK_HEIGHT);
    // Scrolled into the middle of the map, off the cell grid.
    const int32_t ox = int32_t(300 * chipSize + chipSize / 2), oy = int32_t(200 * chipSize + 1);
    // With 16-pixel chips the origin is 4808, 3201, so the clip cuts through cells and touches 81
    // columns and 65 rows.
    const PixelRect clip{ox, oy, ox + BACK_WIDTH, oy + BACK_HEIGHT};
    for (auto _ : state) {
        DrawMapLayer(*doc, &chips.buf, dst.buf, clip, ox, oy);
        benchmark::DoNotOptimize(dst.pixels.data());
        benchmark::ClobberMemory();
    }
}

void BM_MapLayer16(benchmark::State& state) { DrawFullBackBuffer(state, 16); }
// At one pixel a chip, cells are as small as they get, so per-cell work dominates.
void BM_MapLayer1(benchmark::State& state) { DrawFullBackBuffer(state, 1); }

BENCHMARK(BM_CopyBackBuffer);
BENCHMARK(BM_MapLayer16);
BENCHMARK(BM_MapLayer1);

}  // namespace

int main(int argc, char** argv) {
    // The names must match the registered functions, since a pair without a measured time is
    // skipped silently. A missed target is only printed; the exit code stays 0.
    return RunWithRatios(
        argc, argv,
        {{"BM_MapLayer16", "BM_CopyBackBuffer", 4.0}, {"BM_MapLayer1", "BM_CopyBackBuffer", 10.0}});
}
