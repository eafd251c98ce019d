#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

// The most tiles a layer may have in either direction: W and H of a .map stay below 1023.
constexpr uint32_t TMX_MAX_LAYER_TILES = 1023;

// A Tiled map turned into the cells of a .map: W = layer width - 1, H = layer height - 1,
// cells column by column (cell (x, y) at x * (H + 1) + y), each the tile id minus the
// tileset's first id, empty tiles 0.
struct TiledImport {
    uint32_t width = 0;   // W
    uint32_t height = 0;  // H
    std::vector<uint16_t> cells;
    std::string error;  // what is not supported or wrong; empty on success

    bool ok() const { return error.empty(); }
};

// How a tile layer holds its ids.
enum class TileEncoding {
    Xml,      // TMX <tile> elements
    Csv,      // TMX text "1,2,0"
    Base64,   // little-endian uint32 ids, maybe compressed
    IdArray,  // JSON numbers, already in `ids`
    Other,    // named in `encodingName`
};

// What the TMX and JSON readers find in a map, before any of the import's rules is applied,
// so both formats are held to the same rules by ImportTiledSource. Only the first tileset
// and the first tile layer are kept; the counts say whether there were more.
struct TiledSource {
    std::string orientation;
    bool infinite = false;
    std::string otherLayer;  // the first layer that is not a tile layer's type: <objectgroup>

    int tilesetCount = 0;
    bool tilesetExternal = false;
    uint64_t firstGid = 0;
    uint64_t margin = 0;
    uint64_t spacing = 0;

    int tileLayerCount = 0;
    uint64_t layerWidth = 0;
    uint64_t layerHeight = 0;
    bool layerChunked = false;
    TileEncoding encoding = TileEncoding::Csv;
    std::string encodingName;
    std::string compression;
    QByteArray text;            // Csv and Base64
    std::vector<uint64_t> ids;  // IdArray
};

// Applies the import's rules: an orthogonal, finite map with one tile layer and one embedded
// tileset without margin or spacing, no flipped tiles, ids within 65535 of the first id.
// Gives the cells, or the first rule broken.
TiledImport ImportTiledSource(const TiledSource& source);
