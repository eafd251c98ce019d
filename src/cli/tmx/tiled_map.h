#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/tmx/chip_sheet.h"

class CTessellorDoc;

// One map as the TMX and JSON writers see it: a single tile layer over a single embedded
// tileset whose first id is 1, so chip index i is tile id i + 1 and 0 stays empty.
struct TiledMap {
    uint32_t width = 0;   // tiles: W + 1
    uint32_t height = 0;  // tiles: H + 1
    ChipSheet sheet;
    std::string tilesetName;
    std::string imagePath;       // the chip bitmap, relative to the output file
    std::vector<uint32_t> gids;  // row by row from the top-left
};

struct MissingChip {
    bool found = false;
    uint32_t x = 0, y = 0;
    uint16_t index = 0;
};

// Fills map.gids from the document's walk range. A cell whose index names no chip of the
// sheet becomes 0 when dropMissing is set; otherwise building stops at the first one in
// row order, reports it in `missing` and returns false.
bool BuildTileIds(const CTessellorDoc& doc, bool dropMissing, TiledMap& map, MissingChip& missing);
