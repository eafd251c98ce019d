#include "cli/commands.h"

int RunExportText(const std::vector<std::string>& args) {
    (void)args;
    return 1;  // not built yet
}
