#include <QImage>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/chip_size_option.h"
#include "cli/commands.h"
#include "cli/load_map.h"
#include "cli/output_file.h"
#include "cli/png_stream_writer.h"
#include "core/doc/atomic_file.h"
#include "core/doc/tessellor_doc.h"
#include "core/view/map_renderer.h"
#include "image/chip_sheet_loader.h"
#include "image/image_pixels.h"

namespace {

// Pixels drawn per strip: a strip is at least one row, and at most this when rows are short.
constexpr uint64_t STRIP_PIXELS = 1 << 20;

}  // namespace

// The chip side stays within the map size dialog's range, which keeps one image row within a
// few MB.
int RunRender(const CliArgs& args) {
    uint32_t chipWidth = 16, chipHeight = 16;
    ChipSizeOf(args, chipWidth, chipHeight);
    const std::string& mapPath = args.positional[0];
    const std::string& chipsPath = args.positional[1];
    const std::string& outPath = args.positional[2];

    const auto doc = LoadMapOrRefuse(mapPath);
    if (!doc) return 1;
    ChipSheetResult sheet = LoadChipSheet(chipsPath, ChipSheetFormats::BmpOrPng);
    if (!sheet.ok()) return Refuse(chipsPath, DescribeChipSheetRefusal(sheet));
    const PixelBuffer chips = PixelsOf(sheet.image);
    doc->m_chipWidth = chipWidth;
    doc->m_chipHeight = chipHeight;
    doc->m_chipBitmapWidth = uint32_t(chips.width);
    doc->m_chipBitmapHeight = uint32_t(chips.height);

    // The walk range: columns 0..W and rows 0..H. W and H are below the grid size, so both
    // sides stay far inside int32.
    const int32_t width = int32_t((LastWalked(doc->m_mapWidth) + 1) * chipWidth);
    const int32_t height = int32_t((LastWalked(doc->m_mapHeight) + 1) * chipHeight);
    const int32_t stripRows =
        int32_t(std::clamp<uint64_t>(STRIP_PIXELS / uint64_t(width), 1, uint64_t(height)));
    std::vector<uint32_t> strip(size_t(width) * size_t(stripRows));

    CAtomicFile out(outPath);
    CPngStreamWriter png([&](const void* data, size_t size) { return out.Write(data, size); });
    bool ok = out.IsOpen() && png.Begin(uint32_t(width), uint32_t(height));
    for (int32_t top = 0; ok && top < height; top += stripRows) {
        const int32_t rows = std::min(stripRows, height - top);
        PixelBuffer dst{strip.data(), width, rows, width};
        // Map pixels of this strip, drawn with the strip's top as the origin.
        DrawMapLayer(*doc, &chips, dst, PixelRect{0, top, width, top + rows}, 0, top);
        for (int32_t y = 0; ok && y < rows; ++y)
            ok = png.WriteRow(strip.data() + size_t(y) * width);
    }
    ok = ok && png.Finish() && out.Commit();
    if (!ok) {
        const std::string reason = out.ErrorString();
        return Refuse(outPath,
                      "cannot write: " + (reason.empty() ? "PNG encoding failed" : reason));
    }
    return 0;
}
