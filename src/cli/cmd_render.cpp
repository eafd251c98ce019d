#include <QImage>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/chip_pixels.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/png_stream_writer.h"
#include "cli/tmx/chip_sheet.h"
#include "cli/tmx/load_map.h"
#include "cli/tmx/output_file.h"
#include "core/doc/atomic_file.h"
#include "core/doc/tessellor_doc.h"
#include "core/view/map_renderer.h"

namespace {

// The map size dialog's limit for a chip side; it keeps one image row within a few MB.
constexpr uint32_t MAX_CHIP_SIDE = 1000;
// Pixels drawn per strip: a strip is at least one row, and at most this when rows are short.
constexpr uint64_t STRIP_PIXELS = 1 << 20;

}  // namespace

int RunRender(const std::vector<std::string>& args) {
    const CliCommand& command = *FindCliCommand("render");
    CliArgs parsed;
    if (!ParseCliArgs(args, {"--chip"}, parsed) || parsed.positional.size() != 3)
        return UsageError(command);
    uint32_t chipWidth = 16, chipHeight = 16;
    if (const std::string* chip = parsed.Value("--chip")) {
        if (!ParseChipSize(*chip, chipWidth, chipHeight) || chipWidth > MAX_CHIP_SIDE ||
            chipHeight > MAX_CHIP_SIDE) {
            std::fprintf(stderr, "tessellor-cli render: --chip takes WxH, each from 1 to %u\n",
                         unsigned(MAX_CHIP_SIDE));
            return UsageError(command);
        }
    }
    const std::string& mapPath = parsed.positional[0];
    const std::string& chipsPath = parsed.positional[1];
    const std::string& outPath = parsed.positional[2];

    const auto doc = LoadMapOrRefuse(mapPath);
    if (!doc) return 1;
    std::string error;
    QImage sheet = LoadChipPixels(chipsPath, error);
    if (sheet.isNull()) return Refuse(chipsPath, error);
    const PixelBuffer chips = PixelsOf(sheet);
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
