/*
 * Keeps the descriptions of the sub-commands in one table and finds an entry by name.
 */
#include "cli/chip_size_option.h"
#include "cli/commands.h"

static const CliOption DROP_MISSING_OPTION{
    "--drop-missing", nullptr, "write cells that name no chip of the bitmap as empty tiles"};

const std::vector<CliCommand>& CliCommands() {
    // Built on the first call and kept until exit, so references and pointers to its entries stay
    // valid. The order of an entry's positionals is a contract with its run function, which reads
    // them by index: RunRender takes the map from 0, the chip sheet from 1 and the output from 2.
    static const std::vector<CliCommand> COMMANDS = {
        {"info",
         {"MAP"},
         {},
         "Print the map's width, height, walked cells and non-zero cells.",
         RunInfo},
        {"export-text",
         {"MAP", "OUT"},
         {},
         "Write the editor's text export of MAP to OUT.",
         RunExportText},
        {"render",
         {"MAP", "CHIPS.bmp", "OUT.png"},
         {CHIP_SIZE_OPTION},
         "Draw the map's cells from the chip sheet into a PNG.",
         RunRender},
        {"export-tmx",
         {"MAP", "CHIPS.bmp", "OUT.tmx"},
         {CHIP_SIZE_OPTION, DROP_MISSING_OPTION},
         "Write the map as a TMX map: one CSV tile layer, one embedded tileset.",
         RunExportTmx},
        {"export-json",
         {"MAP", "CHIPS.bmp", "OUT.json"},
         {CHIP_SIZE_OPTION, DROP_MISSING_OPTION},
         "Write the map in the JSON map format, the twin of TMX.",
         RunExportJson},
        {"export-csv",
         {"MAP", "OUT.csv"},
         {},
         "Write the map's cells as comma-separated rows, top row first.",
         RunExportCsv},
        {"import-tmx",
         {"IN.tmx", "OUT.map"},
         {},
         "Turn an orthogonal one-layer TMX map into a .map file.",
         RunImportTmx},
        {"import-json",
         {"IN.json", "OUT.map"},
         {},
         "Turn an orthogonal one-layer JSON map (.json, .tmj) into a .map file.",
         RunImportJson},
    };
    return COMMANDS;
}

// Compares the whole name, case included, and needs no more than a linear scan of a short table.
// The result points into the static table, so the caller must not free it.
const CliCommand* FindCliCommand(const std::string& name) {
    for (const CliCommand& c : CliCommands())
        if (name == c.name) return &c;
    return nullptr;
}
