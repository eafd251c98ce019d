#pragma once

#include <QByteArray>

#include "cli/tmx/tiled_map.h"

// The same map in the JSON map format, the JSON twin of TMX: one "tilelayer" with its ids
// as a plain array and one embedded tileset. Compact, so a 1023 x 1023 map stays small.
QByteArray WriteTiledJson(const TiledMap& map);
