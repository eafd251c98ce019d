#include "cli/commands.h"

// Placeholders until the TMX, JSON and CSV commands land; each replaces its own line.
int RunExportTmx(const std::vector<std::string>&) { return 1; }
int RunExportJson(const std::vector<std::string>&) { return 1; }
int RunExportCsv(const std::vector<std::string>&) { return 1; }
int RunImportTmx(const std::vector<std::string>&) { return 1; }
