#pragma once

#include <QByteArray>

#include "cli/tmx/tiled_source.h"

// Reads TMX bytes held in memory. Accepts an orthogonal, finite map with one tile layer in
// CSV, base64, base64+zlib or base64+gzip encoding and one embedded tileset, without flipped
// tiles. Follows no path named in the data and touches no file.
TiledImport ReadTmx(const QByteArray& bytes);
