#include <cstdio>

#include "cli/commands.h"

const std::vector<CliCommand>& CliCommands() {
    static const std::vector<CliCommand> commands = {
        {"info", "info MAP", "Print the map's width, height, walked cells and non-zero cells.",
         RunInfo},
        {"export-text", "export-text MAP OUT", "Write the editor's text export of MAP to OUT.",
         RunExportText},
        {"render", "render MAP CHIPS.bmp OUT.png [--chip WxH]",
         "Draw the map's cells from the chip sheet into a PNG.", RunRender},
        {"export-tmx", "export-tmx MAP CHIPS.bmp OUT.tmx [--chip WxH] [--drop-missing]",
         "Write the map as a TMX map with one CSV tile layer and an embedded tileset.",
         RunExportTmx},
        {"export-json", "export-json MAP CHIPS.bmp OUT.json [--chip WxH] [--drop-missing]",
         "Write the map in the JSON map format, the twin of TMX.", RunExportJson},
        {"export-csv", "export-csv MAP OUT.csv",
         "Write the map's cells as comma-separated rows, top row first.", RunExportCsv},
        {"import-tmx", "import-tmx IN.tmx OUT.map",
         "Turn an orthogonal one-layer TMX map into a .map file.", RunImportTmx},
    };
    return commands;
}

const CliCommand* FindCliCommand(const std::string& name) {
    for (const CliCommand& c : CliCommands())
        if (name == c.name) return &c;
    return nullptr;
}

int UsageError(const CliCommand& command) {
    std::fprintf(stderr, "usage: tessellor-cli %s\n", command.usage);
    return 2;
}

bool HandleHelp(const CliCommand& command, const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0] != "--help" && args[0] != "-h")) return false;
    std::printf("usage: tessellor-cli %s\n\n%s\n", command.usage, command.summary);
    return true;
}
