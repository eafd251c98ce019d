#pragma once

#include <string>
#include <vector>

#include "cli/cli_args.h"

// One sub-command of tessellor-cli, described once: the parser, the usage line and --help
// all come from this. Run gets arguments that already fit the description and returns the
// exit code: 0 success, 1 refused input or failed output.
struct CliCommand {
    const char* name;
    std::vector<const char*> positionals;  // names for the usage line: "MAP", "OUT.png"
    std::vector<CliOption> options;
    const char* summary;  // one sentence for --help
    int (*run)(const CliArgs& args);
};

int RunInfo(const CliArgs& args);
int RunExportText(const CliArgs& args);
int RunRender(const CliArgs& args);
int RunExportTmx(const CliArgs& args);
int RunExportJson(const CliArgs& args);
int RunExportCsv(const CliArgs& args);
int RunImportTmx(const CliArgs& args);
int RunImportJson(const CliArgs& args);

// Every command, in the order --help lists them.
const std::vector<CliCommand>& CliCommands();
// The command's table entry by name, or null.
const CliCommand* FindCliCommand(const std::string& name);
