#include "cli/png_filter_choice.h"

#include <algorithm>
#include <thread>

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
                          unsigned threads) {
    size_t sizes[SAMPLE_BANDS][2] = {};
    const auto trial = [&](uint32_t band, int i) {
        sizes[band][i] = TrialSize(layout, source, band, CANDIDATES[i]);
    };
    if (threads <= 1) {
        for (uint32_t band = 0; band < SAMPLE_BANDS; ++band)
            for (int i = 0; i < 2; ++i) trial(band, i);
    } else {
        // The trials would otherwise take a fifth of a small image's time.
        std::vector<std::thread> running;
        for (uint32_t band = 0; band < SAMPLE_BANDS; ++band)
            for (int i = 0; i < 2; ++i) running.emplace_back(trial, band, i);
        for (std::thread& t : running) t.join();
    }
    size_t total[2] = {0, 0};
    for (const auto& band : sizes) {
        if (!band[0] || !band[1]) return PngFilter::Up;
        for (int i = 0; i < 2; ++i) total[i] += band[i];
    }
    return total[0] <= total[1] ? PngFilter::None : PngFilter::Up;
}
