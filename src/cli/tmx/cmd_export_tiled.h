#pragma once

#include <string>
#include <vector>

#include "cli/commands.h"

enum class TiledFormat { Tmx, Json };

// export-tmx and export-json: MAP CHIPS.bmp OUT [--chip WxH] [--drop-missing].
int RunTiledExport(TiledFormat format, const CliArgs& args);
