#include "cli/commands.h"

int RunRender(const std::vector<std::string>& args) {
    (void)args;
    return 1;  // not built yet
}
