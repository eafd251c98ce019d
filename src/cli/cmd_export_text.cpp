#include <string>

#include "cli/commands.h"
#include "cli/tmx/load_map.h"
#include "cli/tmx/output_file.h"
#include "core/doc/atomic_file.h"
#include "core/doc/tessellor_doc.h"
#include "core/doc/text_export.h"

int RunExportText(const std::vector<std::string>& args) {
    const CliCommand& command = *FindCliCommand("export-text");
    for (const std::string& arg : args)
        if (arg.size() > 1 && arg[0] == '-') return UsageError(command);
    if (args.size() != 2) return UsageError(command);
    const auto doc = LoadMapOrRefuse(args[0]);
    if (!doc) return 1;

    // The editor's own export lines; the output only decides where they go.
    const std::string text = TextExportBytes(*doc);
    CAtomicFile out(args[1]);
    if (!out.Write(text.data(), text.size()) || !out.Commit())
        return Refuse(args[1], "cannot write: " + out.ErrorString());
    return 0;
}
