/*
 * Numbers a document's cells as tile ids, row by row, over the range that LastWalked gives.
 */
#include "cli/tmx/tiled_map.h"

#include "core/doc/tessellor_doc.h"

bool BuildTileIds(const CTessellorDoc& doc, bool dropMissing, TiledMap& map, MissingChip& missing) {
    map.width = LastWalked(doc.m_mapWidth) + 1;
    map.height = LastWalked(doc.m_mapHeight) + 1;
    map.gids.assign(size_t(map.width) * map.height, 0);
    for (uint32_t y = 0; y < map.height; ++y) {
        for (uint32_t x = 0; x < map.width; ++x) {
            const uint16_t index = doc.Cell(x, y);
            // The caller must have set map.sheet already. A dropped cell keeps the 0 that assign
            // gave it.
            if (!map.sheet.Holds(index)) {
                if (dropMissing) continue;
                missing = {true, x, y, index};
                return false;
            }
            map.gids[size_t(y) * map.width + x] = uint32_t(index) + 1;
        }
    }
    return true;
}
