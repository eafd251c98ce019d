/*
 * Runs the CSV export: loads the map named first, builds its whole text in memory, then writes it
 * to the second path.
 */
#include "cli/commands.h"
#include "cli/load_map.h"
#include "cli/output_file.h"
#include "cli/tmx/csv_writer.h"
#include "core/doc/tessellor_doc.h"

int RunExportCsv(const CliArgs& args) {
    const std::string& outPath = args.positional[1];
    const auto doc = LoadMapOrRefuse(args.positional[0]);
    if (!doc) return 1;
    std::string error;
    if (!WriteOutputFile(outPath, WriteCellCsv(*doc), error)) return Refuse(outPath, error);
    return 0;
}
