#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

// The most tiles a layer may have in either direction: W and H of a .map stay below 1023.
constexpr uint32_t TMX_MAX_LAYER_TILES = 1023;

// A TMX map turned into the cells of a .map: W = layer width - 1, H = layer height - 1,
// cells column by column (cell (x, y) at x * (H + 1) + y), each the tile id minus the
// tileset's first id, empty tiles 0.
struct TmxImport {
    uint32_t width = 0;   // W
    uint32_t height = 0;  // H
    std::vector<uint16_t> cells;
    std::string error;  // what is not supported or wrong; empty on success

    bool ok() const { return error.empty(); }
};

// Reads TMX bytes held in memory. Accepts an orthogonal, finite map with one tile layer in
// CSV, base64, base64+zlib or base64+gzip encoding and one embedded tileset, without flipped
// tiles. Follows no path named in the data and touches no file.
TmxImport ReadTmx(const QByteArray& bytes);
