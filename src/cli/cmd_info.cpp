#include "cli/commands.h"

int RunInfo(const std::vector<std::string>& args) {
    (void)args;
    return 1;  // not built yet
}
