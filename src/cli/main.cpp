// tessellor-cli: the editor's map core for build pipelines and scripts.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"

static void PrintHelp(std::FILE* out) {
    std::fprintf(out, "usage: tessellor-cli COMMAND [ARGS]\n\ncommands:\n");
    for (const CliCommand& c : CliCommands()) std::fprintf(out, "  %-60s %s\n", c.usage, c.summary);
    std::fprintf(out, "\nEvery command answers --help.\n");
}

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintHelp(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        PrintHelp(stdout);
        return 0;
    }
    const CliCommand* command = FindCliCommand(name);
    if (!command) {
        std::fprintf(stderr, "tessellor-cli: unknown command '%s'\n", name.c_str());
        PrintHelp(stderr);
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    if (HandleHelp(*command, args)) return 0;
    return command->run(args);
}
