/*
 * Holds a map read from either format to one set of rules and turns it into cells.
 * ImportTiledSource runs MapRule, then LayerRule, decodes the ids by their encoding and hands them
 * to TileIdsToCells. A rule function returns an empty string when all is well, and the first
 * reason given ends the import. The order matters, because the later steps rely on the limits
 * checked before them.
 */
#include "cli/tmx/tiled_source.h"

#include "cli/tmx/tile_data_decoder.h"
#include "cli/tmx/tile_ids_to_cells.h"

namespace {

TiledImport Refused(std::string reason) {
    TiledImport result;
    result.error = std::move(reason);
    return result;
}

// The map and its tileset, before any tile is looked at.
std::string MapRule(const TiledSource& s) {
    if (s.orientation != "orthogonal")
        return "only orthogonal maps are supported, not \"" + s.orientation + "\"";
    if (s.infinite) return "infinite maps are not supported";
    if (s.tilesetCount > 1) return "maps with several tilesets are not supported";
    if (s.tileLayerCount > 1) return "maps with several layers are not supported";
    if (!s.otherLayer.empty())
        return "maps with several layers are not supported (the map has a layer of type " +
               s.otherLayer + ")";
    if (s.tilesetCount == 0) return "the map has no tileset (one is needed)";
    if (s.tileLayerCount == 0) return "the map has no tile layer (one is needed)";
    // Must come before the firstGid test: the TMX reader leaves firstGid at 0 for an external
    // tileset, and the message would blame the wrong thing.
    if (s.tilesetExternal)
        return "external tilesets (a tileset with a source) are not supported; embed the "
               "tileset in the map";
    if (s.firstGid == 0) return "the tileset's firstgid must be 1 or more";
    // Ids keep their flip flags in the top four bits, so no tile id reaches past these.
    if (s.firstGid > 0x0FFFFFFF)
        return "the tileset's firstgid " + std::to_string(s.firstGid) + " is not supported";
    // Chips are cut from the bitmap's corner with no gaps, so a gap moves every chip.
    if (s.margin != 0)
        return "tilesets with a margin are not supported (the tileset's margin is " +
               std::to_string(s.margin) + ")";
    if (s.spacing != 0)
        return "tilesets with spacing are not supported (the tileset's spacing is " +
               std::to_string(s.spacing) + ")";
    return {};
}

std::string LayerRule(const TiledSource& s) {
    const std::string size = std::to_string(s.layerWidth) + " x " + std::to_string(s.layerHeight);
    // The sizes are still 64-bit here, so 4294967297 is refused instead of being narrowed to 1
    // later. At the limit a layer has 1023 * 1023 = 1046529 tiles.
    if (s.layerWidth > TMX_MAX_LAYER_TILES || s.layerHeight > TMX_MAX_LAYER_TILES)
        return "the layer is " + size + " tiles; maps over 1023 x 1023 tiles are not supported";
    if (s.layerWidth == 0 || s.layerHeight == 0)
        return "the layer is " + size + " tiles; it needs at least one tile";
    if (s.layerChunked) return "infinite maps (layer data in chunks) are not supported";
    switch (s.encoding) {
        case TileEncoding::Xml:
            return "XML tile data (<data> without an encoding) is not supported";
        case TileEncoding::Other:
            return "layer data encoding \"" + s.encodingName +
                   "\" is not supported (only csv and base64)";
        case TileEncoding::Csv:
        case TileEncoding::IdArray:
            // The decoders for these two forms take no compression, so one that is stated is
            // refused, not ignored.
            if (!s.compression.empty()) return "compressed CSV layer data is not supported";
            break;
        // A compression name isn't judged here; DecodeBase64Tiles refuses the ones it doesn't
        // know.
        case TileEncoding::Base64:
            break;
    }
    return {};
}

DecodedTiles DecodeTiles(const TiledSource& s, size_t count) {
    switch (s.encoding) {
        case TileEncoding::Csv:
            return DecodeCsvTiles(s.text, count);
        case TileEncoding::Base64:
            return DecodeBase64Tiles(s.text, QByteArray::fromStdString(s.compression), count);
        // Only IdArray gets here, because LayerRule has already refused Xml and Other.
        default:
            return DecodeIdArray(s.ids, count);
    }
}

}  // namespace

TiledImport ImportTiledSource(const TiledSource& source) {
    std::string broken = MapRule(source);
    if (broken.empty()) broken = LayerRule(source);
    if (!broken.empty()) return Refused(broken);
    // With both rules passed, the sides lie in 1 to 1023 and firstGid in 1 to 0x0FFFFFFF, so the
    // narrowing casts lose nothing.
    const uint32_t width = uint32_t(source.layerWidth), height = uint32_t(source.layerHeight);
    const DecodedTiles tiles = DecodeTiles(source, size_t(width) * height);
    if (!tiles.ok()) return Refused(tiles.error);
    return TileIdsToCells(tiles.gids, width, height, uint32_t(source.firstGid));
}
