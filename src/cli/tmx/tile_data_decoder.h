#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

// Global tile ids of one tile layer, row by row from the top-left, exactly as the layer
// lists them (flip bits included).
struct DecodedTiles {
    std::vector<uint32_t> gids;
    std::string error;  // why the data could not be decoded; empty on success

    bool ok() const { return error.empty(); }
};

// The text of a CSV-encoded <data> element. Exactly `count` tiles must be present.
DecodedTiles DecodeCsvTiles(const QByteArray& text, size_t count);

// Ids a JSON layer lists as numbers. Exactly `count` must be present, each fitting 32 bits.
DecodedTiles DecodeIdArray(const std::vector<uint64_t>& ids, size_t count);

// The text of a base64-encoded <data> element: little-endian uint32 ids, optionally
// compressed ("zlib" or "gzip"; empty for none). Exactly `count` tiles must be present.
DecodedTiles DecodeBase64Tiles(const QByteArray& text, const QByteArray& compression, size_t count);
