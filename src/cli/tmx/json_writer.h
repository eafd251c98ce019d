#pragma once

#include <QByteArray>

#include "cli/tmx/tiled_map.h"

// The same map in the JSON map format, the JSON twin of TMX: one "tilelayer" with its ids
// as a plain array and one embedded tileset.
QByteArray WriteTiledJson(const TiledMap& map);
