#pragma once

#include <QByteArray>

#include "cli/tmx/tiled_source.h"

// Reads a map in the JSON map format (.json, .tmj) held in memory, under the same rules as
// ReadTmx: its tile layer's "data" is an array of ids or a base64 string, uncompressed or
// "zlib" or "gzip". Follows no path named in the data and touches no file.
TiledImport ReadTiledJson(const QByteArray& bytes);
