#include "cli/commands.h"
#include "cli/tmx/csv_writer.h"
#include "cli/tmx/load_map.h"
#include "cli/tmx/output_file.h"
#include "core/doc/tessellor_doc.h"

int RunExportCsv(const std::vector<std::string>& args) {
    if (args.size() != 2 || (args[0].size() > 1 && args[0][0] == '-') ||
        (args[1].size() > 1 && args[1][0] == '-'))
        return UsageError(*FindCliCommand("export-csv"));
    const auto doc = LoadMapOrRefuse(args[0]);
    if (!doc) return 1;
    std::string error;
    if (!WriteOutputFile(args[1], WriteCellCsv(*doc), error)) return Refuse(args[1], error);
    return 0;
}
