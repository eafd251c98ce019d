#pragma once

#include <cstdint>
#include <vector>

#include "cli/tmx/tmx_reader.h"

// Flags that TMX keeps in the top bits of a global tile id: horizontal, vertical and
// diagonal flips, and the hexagonal 120-degree rotation.
constexpr uint32_t TMX_FLIP_BITS = 0xF0000000u;

// Turns a layer's ids (row by row) into .map cells (column by column): an empty tile (0)
// becomes 0, any other id its distance from firstGid. Refuses flipped tiles, ids below
// firstGid and ids more than 65535 past it, naming the first such tile.
TiledImport TileIdsToCells(const std::vector<uint32_t>& gids, uint32_t layerWidth,
                           uint32_t layerHeight, uint32_t firstGid);
