#include <QImage>
#include <cstdio>
#include <vector>

#include "cli/chip_pixels.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/png_strip_writer.h"
#include "cli/tmx/chip_sheet.h"
#include "cli/tmx/load_map.h"
#include "cli/tmx/output_file.h"
#include "core/doc/atomic_file.h"
#include "core/doc/tessellor_doc.h"
#include "core/view/map_renderer.h"

namespace {

// The map size dialog's limit for a chip side; it keeps one image row within a few MB.
constexpr uint32_t MAX_CHIP_SIDE = 1000;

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
    const int32_t width = int32_t((doc->m_mapWidth + 1) * chipWidth);
    const int32_t height = int32_t((doc->m_mapHeight + 1) * chipHeight);

    CAtomicFile out(outPath);
    // The chip bitmap width is set above, so the map layer only reads the document and the
    // strips can be drawn on several threads at once.
    const auto drawRows = [&](uint32_t top, uint32_t rows, uint32_t* pixels) {
        PixelBuffer dst{pixels, width, int32_t(rows), width};
        DrawMapLayer(*doc, &chips, dst, PixelRect{0, int32_t(top), width, int32_t(top + rows)}, 0,
                     int32_t(top));
    };
    const auto sink = [&](const void* data, size_t size) { return out.Write(data, size); };
    bool ok = out.IsOpen() && WritePngInStrips(sink, uint32_t(width), uint32_t(height), drawRows);
    ok = ok && out.Commit();
    if (!ok) {
        const std::string reason = out.ErrorString();
        return Refuse(outPath,
                      "cannot write: " + (reason.empty() ? "PNG encoding failed" : reason));
    }
    return 0;
}
