// tessellor-cli: the editor's map core for build pipelines and scripts.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/cli_usage.h"
#include "cli/commands.h"
#include "core/doc/standard_descriptors.h"

static int Dispatch(int argc, char** argv) {
    if (argc < 2) {
        PrintProgramHelp(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        PrintProgramHelp(stdout);
        return 0;
    }
    if (name == "--version") {
        std::printf("tessellor-cli %s\n", TESSELLOR_VERSION);
        return 0;
    }
    const CliCommand* command = FindCliCommand(name);
    if (!command) {
        std::fprintf(stderr, "tessellor-cli: unknown command '%s'\n", name.c_str());
        PrintProgramHelp(stderr);
        return 2;
    }
    return RunCliCommand(*command, std::vector<std::string>(argv + 2, argv + argc));
}

// Standard output is buffered, so a full disk or a closed file shows only when it is flushed:
// check once here, for every command.
static int CheckStandardOutput(int code) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout)) return code;
    const int error = errno;
    std::fprintf(stderr, "tessellor-cli: standard output: cannot write%s%s\n", error ? ": " : "",
                 error ? std::strerror(error) : "");
    return code == 0 ? 1 : code;
}

int main(int argc, char** argv) {
    if (!OpenStandardDescriptors()) {
        std::fprintf(stderr, "tessellor-cli: cannot open /dev/null: %s\n", std::strerror(errno));
        return 1;
    }
    return CheckStandardOutput(Dispatch(argc, argv));
}
