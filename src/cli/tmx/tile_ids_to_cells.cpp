/*
 * Converts a layer's tile ids to map cells in one pass, swapping rows for columns on the way. The
 * first tile that can't be converted ends the pass with an error naming its position, and the
 * cells done so far are dropped.
 */
#include "cli/tmx/tile_ids_to_cells.h"

#include <string>

static std::string TileName(uint32_t gid, uint32_t x, uint32_t y) {
    return "tile id " + std::to_string(gid) + " at column " + std::to_string(x) + ", row " +
           std::to_string(y);
}

TiledImport TileIdsToCells(const std::vector<uint32_t>& gids, uint32_t layerWidth,
                           uint32_t layerHeight, uint32_t firstGid) {
    TiledImport result;
    // A zero side must be refused before the subtractions below, which would wrap.
    if (layerWidth == 0 || layerHeight == 0 || gids.size() != size_t(layerWidth) * layerHeight) {
        result.error = "the layer data does not match the layer's size";
        return result;
    }
    result.width = layerWidth - 1;
    result.height = layerHeight - 1;
    result.cells.assign(gids.size(), 0);
    for (uint32_t y = 0; y < layerHeight; ++y) {
        for (uint32_t x = 0; x < layerWidth; ++x) {
            const uint32_t gid = gids[size_t(y) * layerWidth + x];
            if (gid == 0) continue;
            std::string error;
            // Flip bits are tested first, since they make the id so large that it could be
            // reported as too far past firstGid.
            if (gid & TMX_FLIP_BITS)
                error = "flipped or rotated tiles are not supported (" + TileName(gid, x, y) +
                        " has flip bits set)";
            else if (gid < firstGid)
                error = TileName(gid, x, y) + " is below the tileset's first id " +
                        std::to_string(firstGid);
            else if (gid - firstGid > 0xFFFF)
                error = "tile ids more than 65535 past the tileset's first id are not supported (" +
                        TileName(gid, x, y) + ", first id " + std::to_string(firstGid) + ")";
            if (!error.empty()) {
                TiledImport refused;
                refused.error = error;
                return refused;
            }
            // In a layer 3 wide and 2 high, tile (1, 0) is read from index 1 and stored at 1 * 2 +
            // 0 = 2.
            result.cells[size_t(x) * layerHeight + y] = uint16_t(gid - firstGid);
        }
    }
    return result;
}
