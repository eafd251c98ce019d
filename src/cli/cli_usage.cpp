/*
 * Builds the help and usage texts from the command descriptions and runs a command. RunCliCommand
 * parses the arguments first and calls the command's run function only when they fit. The same
 * usage line serves the program help, the command help and the error message, so a new option in a
 * description shows up in all three.
 */
#include "cli/cli_usage.h"

#include <algorithm>
#include <string>

// Positionals come first in their required order, then each option in brackets, as in "[--chip
// WxH]" or, for a flag, just its name.
std::string CommandUsage(const CliCommand& command) {
    std::string usage = command.name;
    for (const char* positional : command.positionals) usage += std::string(" ") + positional;
    for (const CliOption& option : command.options) {
        usage += std::string(" [") + option.name;
        if (option.valueName) usage += std::string(" ") + option.valueName;
        usage += "]";
    }
    return usage;
}

static std::string OptionSpelling(const CliOption& option) {
    return option.valueName ? std::string(option.name) + " " + option.valueName : option.name;
}

void PrintCommandHelp(const CliCommand& command, std::FILE* out) {
    std::fprintf(out, "usage: tessellor-cli %s\n\n%s\n", CommandUsage(command).c_str(),
                 command.summary);
    // rfind with position 0 tests for a prefix, so a positional gets this note only if its name
    // starts with "OUT". Naming an output differently drops the line from the help.
    for (const char* positional : command.positionals)
        if (std::string(positional).rfind("OUT", 0) == 0)
            std::fprintf(out, "%s may be \"-\", standard output.\n", positional);
    if (command.options.empty()) return;
    // The widest spelling sets the column, so the help texts line up: "--chip WxH" is 10
    // characters, and shorter spellings are padded to that by "%-*s".
    size_t column = 0;
    for (const CliOption& option : command.options)
        column = std::max(column, OptionSpelling(option).size());
    std::fprintf(out, "\noptions:\n");
    for (const CliOption& option : command.options) {
        std::string help = option.help;
        // The rule shown here is the same text ParseCliArgs quotes when it refuses a value.
        if (option.rule) help += std::string("; ") + option.rule;
        std::fprintf(out, "  %-*s  %s\n", int(column), OptionSpelling(option).c_str(),
                     help.c_str());
    }
}

void PrintProgramHelp(std::FILE* out) {
    std::fprintf(out,
                 "usage: tessellor-cli COMMAND [ARGS]\n"
                 "       tessellor-cli --version\n\ncommands:\n");
    for (const CliCommand& c : CliCommands())
        std::fprintf(out, "  %s\n      %s\n", CommandUsage(c).c_str(), c.summary);
    std::fprintf(out,
                 "\nEvery command answers --help. An output file given as \"-\" is standard "
                 "output.\n");
}

int RunCliCommand(const CliCommand& command, const std::vector<std::string>& args) {
    CliArgs parsed;
    std::string error;
    // Help goes to standard output with exit code 0, a usage error to standard error with 2,
    // keeping messages out of piped output. Otherwise the exit code is whatever the command
    // returns.
    switch (ParseCliArgs(command, args, parsed, error)) {
        case CliParse::Help:
            PrintCommandHelp(command, stdout);
            return 0;
        case CliParse::UsageError:
            std::fprintf(stderr, "tessellor-cli %s: %s\nusage: tessellor-cli %s\n", command.name,
                         error.c_str(), CommandUsage(command).c_str());
            return 2;
        case CliParse::Run:
            break;
    }
    return command.run(parsed);
}
