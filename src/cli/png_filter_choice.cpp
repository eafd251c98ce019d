#include "cli/png_filter_choice.h"

#include <algorithm>

namespace {

constexpr uint32_t SAMPLE_BANDS = 4;
// Filtered bytes of one band: a few deflate windows, far less than the image.
constexpr size_t SAMPLE_BYTES = 4 * DEFLATE_WINDOW;

}  // namespace

PngFilter ChoosePngFilter(const PngStripLayout& layout, const PngRowSource& source) {
    const uint32_t bandRows = uint32_t(std::clamp<uint64_t>(
        (SAMPLE_BYTES + layout.rowBytes - 1) / layout.rowBytes, 1, layout.height));
    CPngStripEncoder encoder(layout, source);
    CPngStripCompressor compressor;
    std::vector<uint8_t> compressed;
    size_t sizes[2] = {0, 0};
    const PngFilter filters[2] = {PngFilter::None, PngFilter::Up};
    for (uint32_t band = 0; band < SAMPLE_BANDS; ++band) {
        const uint32_t centre =
            uint32_t(uint64_t(layout.height) * (2 * band + 1) / (2 * SAMPLE_BANDS));
        const uint32_t top =
            std::min(centre - std::min(centre, bandRows / 2), layout.height - bandRows);
        const uint32_t first = top - std::min(top, 1u);
        for (int i = 0; i < 2; ++i) {
            const std::vector<uint8_t>& rows =
                encoder.DrawFiltered(first, top + bandRows, filters[i]);
            compressed.clear();
            if (!compressor.Compress(nullptr, 0, rows.data(), rows.size(), true, compressed))
                return PngFilter::Up;
            sizes[i] += compressed.size();
        }
    }
    return sizes[0] <= sizes[1] ? PngFilter::None : PngFilter::Up;
}
