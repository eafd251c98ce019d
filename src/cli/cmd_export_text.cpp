/*
 * Loads the map, builds its whole text export in memory, then writes it to the output path in one
 * piece.
 */
#include <string>

#include "cli/commands.h"
#include "cli/load_map.h"
#include "cli/output_file.h"
#include "core/doc/atomic_file.h"
#include "core/doc/tessellor_doc.h"
#include "core/doc/text_export.h"

int RunExportText(const CliArgs& args) {
    const std::string& outPath = args.positional[1];
    const auto doc = LoadMapOrRefuse(args.positional[0]);
    // LoadMapOrRefuse has already printed the reason, so only the exit code is left.
    if (!doc) return 1;

    // The editor's own export lines; the output only decides where they go.
    const std::string text = TextExportBytes(*doc);
    CAtomicFile out(outPath, CLI_WRITE_OPTIONS);
    if (!out.Write(text.data(), text.size()) || !out.Commit())
        return Refuse(outPath,
                      "cannot write: " + DescribeWriteFailure(out.Refusal(), out.ErrorString()));
    return 0;
}
