#include <QImage>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/chip_size_option.h"
#include "cli/commands.h"
#include "cli/load_map.h"
#include "cli/output_file.h"
#include "cli/png_strip_writer.h"
#include "cli/render_size.h"
#include "core/doc/atomic_file.h"
#include "core/doc/grid.h"
#include "core/doc/tessellor_doc.h"
#include "core/view/map_renderer.h"
#include "image/chip_sheet_loader.h"
#include "image/image_pixels.h"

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
    // Refused before the sheet is read or anything is written.
    const std::string tooLarge =
        RenderSizeRefusal((uint64_t(LastWalked(doc->m_mapWidth)) + 1) * chipWidth,
                          (uint64_t(LastWalked(doc->m_mapHeight)) + 1) * chipHeight);
    if (!tooLarge.empty()) return Refuse(outPath, tooLarge);
    ChipSheetResult sheet = LoadChipSheet(chipsPath, ChipSheetFormats::BmpOrPng);
    if (!sheet.ok()) return Refuse(chipsPath, DescribeChipSheetRefusal(sheet));
    const PixelBuffer chips = SheetPixelsOf(sheet.image);
    doc->m_chipWidth = chipWidth;
    doc->m_chipHeight = chipHeight;
    doc->m_chipBitmapWidth = uint32_t(chips.width);
    doc->m_chipBitmapHeight = uint32_t(chips.height);
    // Every cell of the walk range is drawn.
    doc->DefaultChipBitmapWidth();

    // The walk range: columns 0..W and rows 0..H. W and H are below the grid size, so both
    // sides stay far inside int32.
    const int32_t width = int32_t((LastWalked(doc->m_mapWidth) + 1) * chipWidth);
    const int32_t height = int32_t((LastWalked(doc->m_mapHeight) + 1) * chipHeight);

    CAtomicFile out(outPath, CLI_WRITE_OPTIONS);
    // The map layer only reads the document, so the strips can be drawn on several threads.
    const auto drawRows = [&](uint32_t top, uint32_t rows, uint32_t* pixels) {
        PixelBuffer dst{pixels, width, int32_t(rows), width};
        DrawMapLayer(*doc, &chips, dst, PixelRect{0, int32_t(top), width, int32_t(top + rows)}, 0,
                     int32_t(top));
    };
    const auto sink = [&](const void* data, size_t size) { return out.Write(data, size); };
    std::string failure = "PNG encoding failed";
    bool ok = false;
    try {
        ok = out.IsOpen() && WritePngInStrips(sink, uint32_t(width), uint32_t(height), drawRows);
    } catch (const std::bad_alloc&) {
        failure = "not enough memory";
    } catch (const std::exception& e) {
        failure = e.what();
    }
    ok = ok && out.Commit();
    if (!ok) {
        const std::string reason = DescribeWriteFailure(out.Refusal(), out.ErrorString());
        // Dropping `out` removes the partial file.
        return Refuse(outPath, "cannot write: " + (reason.empty() ? failure : reason));
    }
    return 0;
}
