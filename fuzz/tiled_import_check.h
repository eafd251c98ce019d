#pragma once

#include <cstdlib>

#include "cli/tmx/tiled_source.h"

// A Tiled import's result is only ever whole: sizes within the grid and one cell for each, or
// a refusal with no cells. Anything else stops the fuzzer.
inline void AbortUnlessWhole(const TiledImport& map) {
    if (map.ok()) {
        if (map.width >= TMX_MAX_LAYER_TILES || map.height >= TMX_MAX_LAYER_TILES ||
            map.cells.size() != size_t(map.width + 1) * (map.height + 1))
            std::abort();
    } else if (!map.cells.empty()) {
        std::abort();
    }
}
