#include "cli/tmx/cmd_export_tiled.h"

#include <QDir>
#include <QFileInfo>

#include "cli/tmx/json_writer.h"
#include "cli/tmx/load_map.h"
#include "cli/tmx/output_file.h"
#include "cli/tmx/tmx_writer.h"
#include "core/doc/tessellor_doc.h"
#include "image/chip_sheet_loader.h"

namespace {

struct ExportArgs {
    std::string map, chips, out;
    uint32_t chipWidth = 16, chipHeight = 16;
    bool dropMissing = false;
};

bool ParseArgs(const std::vector<std::string>& args, ExportArgs& parsed) {
    std::vector<std::string> positional;
    bool haveChip = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--chip") {
            if (haveChip || i + 1 >= args.size() ||
                !ParseChipSize(args[++i], parsed.chipWidth, parsed.chipHeight))
                return false;
            haveChip = true;
        } else if (args[i] == "--drop-missing") {
            parsed.dropMissing = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return false;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 3) return false;
    parsed.map = positional[0];
    parsed.chips = positional[1];
    parsed.out = positional[2];
    return true;
}

// The bitmap's path as seen from the output file's folder, with '/' separators.
std::string RelativeImagePath(const std::string& chips, const std::string& out) {
    const QDir outDir = QFileInfo(QString::fromStdString(out)).absoluteDir();
    const QString image = QFileInfo(QString::fromStdString(chips)).absoluteFilePath();
    return QDir::fromNativeSeparators(outDir.relativeFilePath(image)).toStdString();
}

}  // namespace

int RunTiledExport(const CliCommand& command, TiledFormat format,
                   const std::vector<std::string>& args) {
    ExportArgs parsed;
    if (!ParseArgs(args, parsed)) return UsageError(command);

    const auto doc = LoadMapOrRefuse(parsed.map);
    if (!doc) return 1;

    TiledMap map;
    map.sheet.chipWidth = parsed.chipWidth;
    map.sheet.chipHeight = parsed.chipHeight;
    const ChipSheetResult sheet = LoadChipSheet(parsed.chips, ChipSheetFormats::BmpOrPng);
    if (!sheet.ok()) return Refuse(parsed.chips, DescribeChipSheetRefusal(sheet));
    map.sheet.imageWidth = uint32_t(sheet.image.width());
    map.sheet.imageHeight = uint32_t(sheet.image.height());
    map.tilesetName =
        QFileInfo(QString::fromStdString(parsed.chips)).completeBaseName().toStdString();
    map.imagePath = RelativeImagePath(parsed.chips, parsed.out);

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

int RunExportTmx(const std::vector<std::string>& args) {
    return RunTiledExport(*FindCliCommand("export-tmx"), TiledFormat::Tmx, args);
}

int RunExportJson(const std::vector<std::string>& args) {
    return RunTiledExport(*FindCliCommand("export-json"), TiledFormat::Json, args);
}
