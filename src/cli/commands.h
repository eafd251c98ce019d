#pragma once

#include <string>
#include <vector>

// One sub-command of tessellor-cli. Run gets the arguments after the command's name and
// returns the exit code: 0 success, 1 refused input or failed output, 2 wrong arguments.
struct CliCommand {
    const char* name;
    const char* usage;    // the line after "usage: tessellor-cli "
    const char* summary;  // one sentence for --help
    int (*run)(const std::vector<std::string>& args);
};

int RunInfo(const std::vector<std::string>& args);
int RunExportText(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);
int RunExportTmx(const std::vector<std::string>& args);
int RunExportJson(const std::vector<std::string>& args);
int RunExportCsv(const std::vector<std::string>& args);
int RunImportTmx(const std::vector<std::string>& args);

// Every command, in the order --help lists them.
const std::vector<CliCommand>& CliCommands();

// Prints "usage: tessellor-cli <usage>" to stderr and returns 2.
int UsageError(const CliCommand& command);
// True when args is exactly {"--help"} or {"-h"}; then prints the command's help to stdout.
bool HandleHelp(const CliCommand& command, const std::vector<std::string>& args);
// The command's table entry by name, or null.
const CliCommand* FindCliCommand(const std::string& name);
