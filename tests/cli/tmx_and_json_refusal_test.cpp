// import-tmx and import-json hold maps to the same rules: each refusal here is one map, written
// out as TMX and as JSON, and both commands must refuse it for the same reason.
#include <gtest/gtest.h>

#include "tmx_test_support.h"

using namespace tmxtest;

namespace {

// The defaults describe a tileset the importers accept. Margin and spacing are pasted as text, in
// quotes in TMX and bare in JSON, so they must be valid JSON numbers. An external tileset is
// written with its first id and a source path alone; margin and spacing are then ignored.
struct Tileset {
    uint32_t firstGid = 1;
    std::string margin, spacing;  // left out when empty
    bool external = false;
};

// How the tile layer holds its ids.
struct Data {
    // The kind picks which of the fields below the writers use. Chunks is independent of
    // MapPlan::infinite, so chunked data can appear in a map that does not call itself infinite.
    enum Kind { Ids, Base64, Chunks } kind = Ids;
    // Pasted unchanged into the CSV text and into the JSON array, so the list must read the same
    // in both.
    std::string ids = "1,2";           // Ids and Chunks
    std::string compression, payload;  // Base64
};

// Sizes are strings so that a row can hold a number too big for 32 bits, such as 4294967297. For a
// type other than tilelayer the writers emit just the type and an id, and ignore sizes and data.
struct Layer {
    std::string type = "tilelayer";  // or objectgroup, imagelayer, group
    std::string width = "2", height = "1";
    Data data;
};

// A default MapPlan is the valid 2 x 1 map with ids 1 and 2 from which the table's rows depart.
// The map's own width and height are fixed in ToTmx and ToJson; rows change those of the layer
// only.
struct MapPlan {
    std::string orientation = "orthogonal";
    bool infinite = false;
    std::vector<Tileset> tilesets = {Tileset{}};
    std::vector<Layer> layers = {Layer{}};
};

// Builds the TMX text by plain concatenation, with no escaping, so the plan's strings must not
// contain markup. Its structure has to stay in step with ToJson: a field written by one alone
// would make the two commands judge different maps.
std::string ToTmx(const MapPlan& m) {
    std::string tmx = "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"" +
                      m.orientation +
                      "\" width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"" +
                      (m.infinite ? " infinite=\"1\"" : "") + ">\n";
    for (const Tileset& t : m.tilesets) {
        // The closing "/>" is part of this branch, and continue skips the embedded form with its
        // image.
        if (t.external) {
            tmx += " <tileset firstgid=\"" + std::to_string(t.firstGid) +
                   "\" source=\"../../secret.tsx\"/>\n";
            continue;
        }
        tmx += " <tileset firstgid=\"" + std::to_string(t.firstGid) +
               "\" name=\"c\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" columns=\"2\"" +
               (t.margin.empty() ? "" : " margin=\"" + t.margin + "\"") +
               (t.spacing.empty() ? "" : " spacing=\"" + t.spacing + "\"") +
               "><image source=\"c.bmp\" width=\"32\" height=\"32\"/></tileset>\n";
    }
    for (const Layer& l : m.layers) {
        if (l.type != "tilelayer") {
            tmx += " <" + l.type + " id=\"2\"/>\n";
            continue;
        }
        tmx += " <layer id=\"1\" name=\"L\" width=\"" + l.width + "\" height=\"" + l.height + "\">";
        switch (l.data.kind) {
            case Data::Ids:
                tmx += "<data encoding=\"csv\">" + l.data.ids + "</data>";
                break;
            // An empty compression leaves the attribute out, which in TMX means plain base64;
            // ToJson writes an empty string for the same case.
            case Data::Base64:
                tmx +=
                    "<data encoding=\"base64\"" +
                    (l.data.compression.empty() ? ""
                                                : " compression=\"" + l.data.compression + "\"") +
                    ">" + l.data.payload + "</data>";
                break;
            case Data::Chunks:
                tmx += "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"2\" height=\"1\">" +
                       l.data.ids + "</chunk></data>";
                break;
        }
        tmx += "</layer>\n";
    }
    return tmx + "</map>\n";
}

// The JSON twin of ToTmx. Numbers from string fields go in unquoted, and commas are put before
// each element but the first, so empty tileset or layer lists still give valid JSON.
std::string ToJson(const MapPlan& m) {
    std::string json = "{\"type\": \"map\", \"orientation\": \"" + m.orientation +
                       "\", \"width\": 2, \"height\": 1, \"tilewidth\": 16, \"tileheight\": 16" +
                       (m.infinite ? ", \"infinite\": true" : "") + ", \"tilesets\": [";
    for (size_t i = 0; i < m.tilesets.size(); ++i) {
        const Tileset& t = m.tilesets[i];
        json += i ? ", " : "";
        if (t.external) {
            json += "{\"firstgid\": " + std::to_string(t.firstGid) +
                    ", \"source\": \"../../secret.tsj\"}";
            continue;
        }
        json += "{\"firstgid\": " + std::to_string(t.firstGid) +
                ", \"name\": \"c\", \"image\": \"c.bmp\", \"imagewidth\": 32, \"imageheight\": 32, "
                "\"tilewidth\": 16, \"tileheight\": 16, \"columns\": 2, \"tilecount\": 4" +
                (t.margin.empty() ? "" : ", \"margin\": " + t.margin) +
                (t.spacing.empty() ? "" : ", \"spacing\": " + t.spacing) + "}";
    }
    json += "], \"layers\": [";
    for (size_t i = 0; i < m.layers.size(); ++i) {
        const Layer& l = m.layers[i];
        json += i ? ", " : "";
        if (l.type != "tilelayer") {
            json += "{\"type\": \"" + l.type + "\", \"id\": 2}";
            continue;
        }
        json += "{\"type\": \"tilelayer\", \"id\": 1, \"name\": \"L\", \"width\": " + l.width +
                ", \"height\": " + l.height + ", ";
        switch (l.data.kind) {
            case Data::Ids:
                json += "\"data\": [" + l.data.ids + "]";
                break;
            case Data::Base64:
                json += "\"encoding\": \"base64\", \"compression\": \"" + l.data.compression +
                        "\", \"data\": \"" + l.data.payload + "\"";
                break;
            case Data::Chunks:
                json +=
                    "\"chunks\": [{\"x\": 0, \"y\": 0, \"width\": 2, \"height\": 1, "
                    "\"data\": [" +
                    l.data.ids + "]}]";
                break;
        }
        json += "}";
    }
    return json + "]}";
}

// The constructor lets most rows leave out jsonMessage; an empty one means that both formats share
// message.
struct Refusal {
    Refusal(const char* name, MapPlan map, std::string message, std::string jsonMessage = {})
        : name(name),
          map(std::move(map)),
          message(std::move(message)),
          jsonMessage(std::move(jsonMessage)) {}

    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    MapPlan map;
    std::string message;      // part of the one line on stderr
    std::string jsonMessage;  // when the JSON map's differs
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// Nothing here compares the number of ids with width x height; rows such as TooFewIds rely on that
// mismatch.
MapPlan WithIds(std::string ids, std::string width = "2", std::string height = "1") {
    MapPlan m;
    m.layers[0].data.ids = std::move(ids);
    m.layers[0].width = std::move(width);
    m.layers[0].height = std::move(height);
    return m;
}

// WithIds sets the sizes, then the whole Data is replaced, so the empty id list is never written.
// The sizes tell the importer how many tiles to expect: 3 x 2 means 6 ids of 4 bytes, 24 bytes
// unpacked.
MapPlan WithBase64(std::string compression, std::string payload, std::string width = "2",
                   std::string height = "1") {
    MapPlan m = WithIds("", std::move(width), std::move(height));
    m.layers[0].data = Data{Data::Base64, "", std::move(compression), std::move(payload)};
    return m;
}

Layer OtherLayer(const char* type) {
    Layer layer;
    layer.type = type;
    return layer;
}

// Applies one edit to a fresh default plan, so no row can affect another. The edit must take
// MapPlan by reference, or it would change a copy and the row would hold the accepted map.
template <typename Change>
MapPlan Changed(Change change) {
    MapPlan m;
    change(m);
    return m;
}

// ids: 2147483649 = 0x80000001 (id 1 flipped horizontally), 268435457 = 0x10000001 (id 1
// rotated on a hexagonal map). Payloads hold the ids 1, 2 unless told; they were made with
// python3's zlib and gzip.
std::vector<Refusal> Refusals() {
    // Several values sit just past a limit. 65537 lies 65536 past first id 1, one too many.
    // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, a valid id or height, so the
    // importers must notice the excess before narrowing. In LayerTooTall the single id would even
    // fit the resulting 1 x 1 layer. TooFewIds and TooManyIds stand on either side of the expected
    // 2 * 1 = 2.
    return {
        {"TwoLayers", Changed([](MapPlan& m) { m.layers.push_back(Layer{}); }),
         "several layers are not supported"},
        {"ObjectLayer", Changed([](MapPlan& m) { m.layers.push_back(OtherLayer("objectgroup")); }),
         "several layers are not supported (the map has a layer of type <objectgroup>)",
         "several layers are not supported (the map has a layer of type \"objectgroup\")"},
        {"GroupLayer", Changed([](MapPlan& m) { m.layers.push_back(OtherLayer("group")); }),
         "several layers are not supported (the map has a layer of type <group>)",
         "several layers are not supported (the map has a layer of type \"group\")"},
        {"TwoTilesets", Changed([](MapPlan& m) { m.tilesets.push_back(Tileset{}); }),
         "several tilesets are not supported"},
        {"NoTileset", Changed([](MapPlan& m) { m.tilesets.clear(); }), "no tileset"},
        {"NoLayer", Changed([](MapPlan& m) { m.layers.clear(); }), "no tile layer"},
        {"ExternalTileset", Changed([](MapPlan& m) { m.tilesets[0].external = true; }),
         "external tilesets"},
        {"InfiniteMap", Changed([](MapPlan& m) { m.infinite = true; }),
         "infinite maps are not supported"},
        {"ChunkedData", Changed([](MapPlan& m) { m.layers[0].data.kind = Data::Chunks; }),
         "infinite maps (layer data in chunks) are not supported"},
        {"Isometric", Changed([](MapPlan& m) { m.orientation = "isometric"; }),
         "only orthogonal maps are supported, not \"isometric\""},
        {"FlipBit", WithIds("1,2147483649"), "flipped or rotated tiles are not supported"},
        {"HexRotationBit", WithIds("268435457,1"), "flipped or rotated tiles are not supported"},
        {"FlipBitZlib", WithBase64("zlib", "eJxjZGBgYGKAAEYGhgYQzQzEAATwAIg=", "3", "2"),
         "flipped or rotated tiles are not supported"},
        {"IdPast65535", WithIds("65537,1"),
         "more than 65535 past the tileset's first id are not supported"},
        {"IdBelowFirstId", Changed([](MapPlan& m) {
             // Id 5 is the first valid one, so the refusal must come from the second id, 3, which
             // the message places at column 1.
             m.tilesets[0].firstGid = 5;
             m.layers[0].data.ids = "5,3";
         }),
         "tile id 3 at column 1, row 0 is below the tileset's first id 5"},
        {"IdPast32Bits", WithIds("1,4294967297"), "exceeds 32 bits"},
        {"LayerTooWide", WithIds("1", "1024", "1"),
         "maps over 1023 x 1023 tiles are not supported"},
        {"LayerTooTall", WithIds("1", "1", "4294967297"),
         "maps over 1023 x 1023 tiles are not supported"},
        {"EmptyLayer", WithIds("", "0", "1"), "needs at least one tile"},
        {"TooFewIds", WithIds("1"), "holds 1 tiles, but its width x height is 2"},
        {"TooManyIds", WithIds("1,2,3"), "more than 2 tiles"},
        {"ZstdCompression", WithBase64("zstd", "KLUv/SAIQQAAAQAAAAIAAAA="),
         "compression \"zstd\" is not supported"},
        // 1000 zero bytes where 2 tiles (8 bytes) are expected.
        {"ZlibUnpacksTooMuch", WithBase64("zlib", "eJxjYBgFo2AUDHcAAAPoAAE="),
         "unpacks to more tiles"},
        {"ZlibCutShort", WithBase64("zlib", "eJxjZGBgYGKA"), "damaged or cut short"},
        {"ZlibWithTrailingBytes", WithBase64("zlib", "eJxjZGBgYAJiAAAYAAQB"),
         "the compressed layer data has bytes after its end"},
        {"GzipWithTrailingBytes", WithBase64("gzip", "H4sIAAAAAAACA2NkYGBgAmIAfBeBAwgAAAAAAAAA"),
         "the compressed layer data has bytes after its end"},
        {"GzipWithASecondMember",
         WithBase64("gzip", "H4sIAAAAAAACA2NkYGBgAmIAfBeBAwgAAAAfiwgAAAAAAAIDAwAAAAAAAAAAAA=="),
         "the compressed layer data has bytes after its end"},
        {"ZlibMarkedGzip", WithBase64("gzip", "eJxjZGBgYAJiAAAYAAQ="),
         "the layer data is marked gzip but holds zlib data"},
        {"GzipMarkedZlib", WithBase64("zlib", "H4sIAAAAAAACA2NkYGBgAmIAfBeBAwgAAAA="),
         "the layer data is marked zlib but holds gzip data"},
        {"BadBase64", WithBase64("", "AQ*A"), "not valid base64"},
        // Chips are cut with no gaps, so a gap would move every pixel.
        {"Margin", Changed([](MapPlan& m) { m.tilesets[0].margin = "2"; }),
         "tilesets with a margin are not supported (the tileset's margin is 2)"},
        {"Spacing", Changed([](MapPlan& m) { m.tilesets[0].spacing = "1"; }),
         "tilesets with spacing are not supported (the tileset's spacing is 1)"},
    };
}

// Ties a command to the writer for its format; json selects the message to expect and the prefix
// of the test's name.
struct FormatCase {
    const char* command;
    const char* fileName;
    std::string (*write)(const MapPlan&);
    bool json;
};

// Each parameter pairs one format with one refusal, so a failure names both the command and the
// rule.
class CTiledImportRefusal : public testing::TestWithParam<std::tuple<FormatCase, Refusal>> {};

TEST_P(CTiledImportRefusal, ExitsOneSaysWhyAndLeavesNoOutput) {
    const auto& [format, refusal] = GetParam();
    CTempDir dir;
    const std::string in = dir / format.fileName;
    // The writer runs inside the test, so the table keeps plans and not finished files.
    WriteFile(in, format.write(refusal.map));
    const CliResult run = RunCli({format.command, in, dir / "out.map"});
    EXPECT_EQ(run.exitCode, 1);
    // Both choices are const strings inside the stored parameter, so the reference stays valid
    // through the checks.
    const std::string& message =
        format.json && !refusal.jsonMessage.empty() ? refusal.jsonMessage : refusal.message;
    EXPECT_NE(run.err.find(std::string(format.fileName) + ": "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    // The earlier searches would also match inside a longer report; counting newlines holds the
    // tool to a single line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // Only the input may remain. Counting entries, instead of looking for out.map, also catches a
    // temporary under any name; RunCli captures its streams in a folder of its own, so they do not
    // count here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "an output was left behind";
}

// The plain map of the table is accepted by both, so each refusal is the change it makes.
TEST(TiledImportRefusal, ThePlainMapIsAccepted) {
    // Both pairs must deduce to the same type for the list to compile, which holds because ToTmx
    // and ToJson have the same signature.
    for (const auto& [command, write] :
         {std::pair{"import-tmx", &ToTmx}, std::pair{"import-json", &ToJson}}) {
        CTempDir dir;
        // The name has no extension, so the command alone tells the format. The image c.bmp named
        // in the map is not created, so acceptance must not depend on it.
        WriteFile(dir / "in", write(MapPlan{}));
        const CliResult run = RunCli({command, dir / "in", dir / "out.map"});
        // EXPECT, not ASSERT, so a failure of the TMX import does not hide the result of the JSON
        // one.
        EXPECT_EQ(run.exitCode, 0) << command << ": " << run.err;
    }
}

// Combine runs each row of Refusals() once per format, so a new row is tested as TMX and as JSON
// without further work.
INSTANTIATE_TEST_SUITE_P(
    Both, CTiledImportRefusal,
    testing::Combine(testing::Values(FormatCase{"import-tmx", "in.tmx", &ToTmx, false},
                                     FormatCase{"import-json", "in.json", &ToJson, true}),
                     testing::ValuesIn(Refusals())),
    [](const auto& info) {
        // The prefix keeps names unique, as each refusal occurs twice: FlipBit becomes TmxFlipBit
        // and JsonFlipBit.
        return std::string(std::get<0>(info.param).json ? "Json" : "Tmx") +
               std::get<1>(info.param).name;
    });

}  // namespace
