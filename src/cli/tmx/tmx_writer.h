#pragma once

#include <QByteArray>

#include "cli/tmx/tiled_map.h"

// The TMX (XML) text of the map: orthogonal, finite, one CSV tile layer and one embedded
// tileset. Every text that came from outside (names, the image path) goes through the XML
// writer's escaping.
QByteArray WriteTmx(const TiledMap& map);

// The layer's ids as TMX writes them inside <data encoding="csv">: one line per row, rows
// separated by ",\n", with a newline before the first and after the last.
QByteArray TmxCsvRows(const TiledMap& map);
