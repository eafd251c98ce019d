#include "cli/png_filter_choice.h"

#include <algorithm>

namespace {

constexpr uint32_t SAMPLE_BANDS = 4;
// Filtered bytes of one band: a few deflate windows, far less than the image.
constexpr size_t SAMPLE_BYTES = 4 * DEFLATE_WINDOW;
constexpr PngFilter CANDIDATES[2] = {PngFilter::None, PngFilter::Up};

// Compressed size of one band of rows with one filter; 0 when zlib failed.
size_t TrialSize(const CPngStripLayout& layout, const PngRowSource& source, uint32_t band,
                 PngFilter filter) {
    const uint32_t rows = uint32_t(std::clamp<uint64_t>(
        (SAMPLE_BYTES + layout.rowBytes - 1) / layout.rowBytes, 1, layout.height));
    const uint32_t centre = uint32_t(uint64_t(layout.height) * (2 * band + 1) / (2 * SAMPLE_BANDS));
    const uint32_t top = std::min(centre - std::min(centre, rows / 2), layout.height - rows);
    CPngStripEncoder encoder(layout, source);
    const std::vector<uint8_t>& filtered =
        encoder.DrawFiltered(top - std::min(top, 1u), top + rows, filter);
    CPngStripCompressor compressor;
    std::vector<uint8_t> compressed;
    if (!compressor.Compress(nullptr, 0, filtered.data(), filtered.size(), true, compressed))
        return 0;
    return compressed.size();
}

}  // namespace

PngFilter ChoosePngFilter(const CPngStripLayout& layout, const PngRowSource& source,
                          const CTaskRunner& runner) {
    size_t sizes[SAMPLE_BANDS][2] = {};
    // At once where there are threads: one by one they would take a fifth of a small image's
    // time.
    runner.Run(SAMPLE_BANDS * 2, [&](size_t k, unsigned) {
        const uint32_t band = uint32_t(k / 2);
        const size_t i = k % 2;
        sizes[band][i] = TrialSize(layout, source, band, CANDIDATES[i]);
    });
    size_t total[2] = {0, 0};
    for (const auto& band : sizes) {
        if (!band[0] || !band[1]) return PngFilter::Up;
        for (int i = 0; i < 2; ++i) total[i] += band[i];
    }
    return total[0] <= total[1] ? PngFilter::None : PngFilter::Up;
}
