/*
 * Exports a map as a TMX or JSON file that refers to its chip bitmap. Both commands share one
 * path: load the map, measure the bitmap, work out its path relative to the output, turn cells
 * into tile ids, then serialize and write. A step that fails ends the run through a refusal, and
 * OUT is written only as the last step.
 */
#include <QFileInfo>
#include <string>

#include "cli/chip_size_option.h"
#include "cli/commands.h"
#include "cli/load_map.h"
#include "cli/output_file.h"
#include "cli/tmx/image_path.h"
#include "cli/tmx/json_writer.h"
#include "cli/tmx/tmx_writer.h"
#include "core/doc/tessellor_doc.h"
#include "image/chip_sheet_loader.h"

namespace {

// Decides only which writer serializes the finished map; the steps before that are the same for
// both.
enum class TiledFormat { Tmx, Json };

// export-tmx and export-json: MAP CHIPS.bmp OUT [--chip WxH] [--drop-missing].
int RunTiledExport(TiledFormat format, const CliArgs& args) {
    // The defaults of 16x16 and of refusing missing chips hold unless the options below replace
    // them.
    struct {
        std::string map, chips, out;
        uint32_t chipWidth = 16, chipHeight = 16;
        bool dropMissing = false;
    } parsed{args.positional[0], args.positional[1], args.positional[2]};
    ChipSizeOf(args, parsed.chipWidth, parsed.chipHeight);
    parsed.dropMissing = args.Has("--drop-missing");

    const auto doc = LoadMapOrRefuse(parsed.map);
    if (!doc) return 1;

    TiledMap map;
    map.sheet.chipWidth = parsed.chipWidth;
    map.sheet.chipHeight = parsed.chipHeight;
    const ChipSheetResult sheet = LoadChipSheet(parsed.chips, ChipSheetFormats::BmpOrPng);
    if (!sheet.ok()) return Refuse(parsed.chips, DescribeChipSheetRefusal(sheet));
    // Only the bitmap's size goes into the map; its pixels are not copied, since the output names
    // the file by path.
    map.sheet.imageWidth = uint32_t(sheet.image.width());
    map.sheet.imageHeight = uint32_t(sheet.image.height());
    // Drops the folder and the last suffix only: "art/chips.v2.bmp" gives "chips.v2".
    map.tilesetName =
        QFileInfo(QString::fromStdString(parsed.chips)).completeBaseName().toStdString();
    std::string pathError;
    if (!RelativeImagePath(parsed.chips, parsed.out, map.imagePath, pathError))
        return Refuse(parsed.chips, pathError);

    // BuildTileIds fills this in when it fails, so the message can name the cell and its chip. The
    // sheet has to be complete by now, because its counts are quoted there too.
    MissingChip missing;
    if (!BuildTileIds(*doc, parsed.dropMissing, map, missing)) {
        const ChipSheet& s = map.sheet;
        return Refuse(parsed.map,
                      "cell (" + std::to_string(missing.x) + ", " + std::to_string(missing.y) +
                          ") holds chip " + std::to_string(missing.index) + ", but " +
                          parsed.chips + " holds only " + std::to_string(s.Count()) + " chips of " +
                          std::to_string(s.chipWidth) + "x" + std::to_string(s.chipHeight) + " (" +
                          std::to_string(s.PerRow()) + " per row, " + std::to_string(s.Rows()) +
                          " rows); --drop-missing writes such cells as empty");
    }

    const QByteArray bytes = format == TiledFormat::Tmx ? WriteTmx(map) : WriteTiledJson(map);
    std::string error;
    if (!WriteOutputFile(parsed.out, bytes, error)) return Refuse(parsed.out, error);
    return 0;
}

}  // namespace

int RunExportTmx(const CliArgs& args) { return RunTiledExport(TiledFormat::Tmx, args); }

int RunExportJson(const CliArgs& args) { return RunTiledExport(TiledFormat::Json, args); }
