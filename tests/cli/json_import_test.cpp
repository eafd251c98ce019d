// import-json: hand-written maps in every layer encoding, and the refusals of import-tmx.
#include <gtest/gtest.h>

#include "tmx_test_support.h"

using namespace tmxtest;

namespace {

class CJsonImportFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(CJsonImportFixture, ReadsTheLayerIntoMapBytes) {
    CTempDir dir;
    const CliResult run =
        RunCli({"import-json", FixturePath(GetParam()).string(), dir / "out.map"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir / "out.map"), FixtureMapBytes());
}

// base64_3x2.json has first id 5 like its TMX twin; both extensions are read alike.
INSTANTIATE_TEST_SUITE_P(Encodings, CJsonImportFixture,
                         ::testing::Values("array_3x2.tmj", "base64_3x2.json", "zlib_3x2.tmj",
                                           "gzip_3x2.json", "map_3x2.json"));

// A one-layer orthogonal map of 2 x 1 tiles around the given members.
std::string Json(const std::string& mapMembers, const std::string& tilesets,
                 const std::string& layers) {
    return "{\"type\": \"map\", \"orientation\": \"orthogonal\", \"width\": 2, \"height\": 1, "
           "\"tilewidth\": 16, \"tileheight\": 16" +
           mapMembers + ", \"tilesets\": [" + tilesets + "], \"layers\": [" + layers + "]}";
}

const std::string TILESET =
    "{\"firstgid\": 1, \"name\": \"c\", \"image\": \"c.bmp\", \"imagewidth\": 32, "
    "\"imageheight\": 32, \"tilewidth\": 16, \"tileheight\": 16, \"columns\": 2, "
    "\"tilecount\": 4, \"margin\": 0, \"spacing\": 0}";

std::string Layer(const std::string& members, const std::string& size = "2, \"height\": 1") {
    return "{\"type\": \"tilelayer\", \"id\": 1, \"name\": \"L\", \"width\": " + size + ", " +
           members + "}";
}

std::string Ids(const std::string& ids) { return "\"data\": [" + ids + "]"; }

std::string Base64(const std::string& compression, const std::string& payload) {
    return "\"encoding\": \"base64\", \"compression\": \"" + compression + "\", \"data\": \"" +
           payload + "\"";
}

const std::string ONE_TWO = Layer(Ids("1, 2"));

struct Refusal {
    const char* name;
    std::string json;
    const char* message;  // part of the one line on stderr
};

class CJsonImportRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CJsonImportRefusal, ExitsOneSaysWhyAndLeavesNoOutput) {
    CTempDir dir;
    WriteFile(dir / "in.json", GetParam().json);
    const CliResult run = RunCli({"import-json", dir / "in.json", dir / "out.map"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("in.json: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "an output was left behind";
}

// The same payloads as import-tmx's refusals: 2147483649 is id 1 flipped horizontally,
// 268435457 id 1 rotated on a hexagonal map.
INSTANTIATE_TEST_SUITE_P(
    Cases, CJsonImportRefusal,
    ::testing::Values(
        Refusal{"TwoLayers", Json("", TILESET, ONE_TWO + ", " + ONE_TWO),
                "several layers are not supported"},
        Refusal{"ObjectLayer",
                Json("", TILESET, ONE_TWO + ", {\"type\": \"objectgroup\", \"objects\": []}"),
                "several layers are not supported (the map has an \"objectgroup\" layer)"},
        Refusal{"TwoTilesets", Json("", TILESET + ", " + TILESET, ONE_TWO),
                "several tilesets are not supported"},
        Refusal{"NoTileset", Json("", "", ONE_TWO), "no tileset"},
        Refusal{"NoLayer", Json("", TILESET, ""), "no tile layer"},
        Refusal{"ExternalTileset",
                Json("", "{\"firstgid\": 1, \"source\": \"../../secret.tsj\"}", ONE_TWO),
                "external tilesets"},
        Refusal{"InfiniteMap", Json(", \"infinite\": true", TILESET, ONE_TWO),
                "infinite maps are not supported"},
        Refusal{"ChunkedData",
                Json("", TILESET,
                     Layer("\"chunks\": [{\"x\": 0, \"y\": 0, \"width\": 2, \"height\": 1, "
                           "\"data\": [1, 2]}]")),
                "infinite maps"},
        Refusal{"Isometric",
                "{\"orientation\": \"isometric\", \"tilesets\": [" + TILESET + "], \"layers\": [" +
                    ONE_TWO + "]}",
                "only orthogonal maps are supported, not \"isometric\""},
        Refusal{"FlipBitArray", Json("", TILESET, Layer(Ids("1, 2147483649"))),
                "flipped or rotated tiles are not supported"},
        Refusal{"HexRotationBit", Json("", TILESET, Layer(Ids("268435457, 1"))),
                "flipped or rotated tiles are not supported"},
        Refusal{"FlipBitZlib",
                Json("", TILESET,
                     Layer(Base64("zlib", "eJxjZGBgYGKAAEYGhgYQzQzEAATwAIg="), "3, \"height\": 2")),
                "flipped or rotated tiles are not supported"},
        Refusal{"IdPast65535", Json("", TILESET, Layer(Ids("65537, 1"))),
                "more than 65535 past the tileset's first id are not supported"},
        Refusal{"IdBelowFirstId", Json("", "{\"firstgid\": 5}", Layer(Ids("5, 3"))),
                "tile id 3 at column 1, row 0 is below the tileset's first id 5"},
        Refusal{"LayerTooWide", Json("", TILESET, Layer(Ids("1"), "1024, \"height\": 1")),
                "maps over 1023 x 1023 tiles are not supported"},
        Refusal{"LayerTooTall", Json("", TILESET, Layer(Ids("1"), "1, \"height\": 4294967297")),
                "maps over 1023 x 1023 tiles are not supported"},
        Refusal{"EmptyLayer", Json("", TILESET, Layer(Ids(""), "0, \"height\": 1")),
                "needs at least one tile"},
        Refusal{"ZstdCompression",
                Json("", TILESET, Layer(Base64("zstd", "KLUv/SAIQQAAAQAAAAIAAAA="))),
                "compression \"zstd\" is not supported"},
        Refusal{"UnknownEncoding", Json("", TILESET, Layer("\"encoding\": \"xml\", " + Ids("1"))),
                "encoding \"xml\" is not supported"},
        Refusal{"TooFewIds", Json("", TILESET, Layer(Ids("1"))),
                "holds 1 tiles, but its width x height is 2"},
        Refusal{"TooManyIds", Json("", TILESET, Layer(Ids("1, 2, 3"))), "more than 2 tiles"},
        Refusal{"IdIsText", Json("", TILESET, Layer(Ids("1, \"2\""))), "not a tile id"},
        Refusal{"IdIsAFraction", Json("", TILESET, Layer(Ids("1, 1.5"))), "not a tile id"},
        Refusal{"IdIsNegative", Json("", TILESET, Layer(Ids("1, -1"))), "not a tile id"},
        Refusal{"IdPast32Bits", Json("", TILESET, Layer(Ids("1, 4294967297"))), "exceeds 32 bits"},
        Refusal{"DataNotAnArray", Json("", TILESET, Layer("\"data\": \"1,2\"")),
                "not an array of tile ids"},
        Refusal{"NoData", Json("", TILESET, Layer("\"opacity\": 1")), "has no \"data\""},
        Refusal{"WidthIsText", Json("", TILESET, Layer(Ids("1, 2"), "\"2\", \"height\": 1")),
                "\"width\" is not a supported number"},
        // 1000 zero bytes where 2 tiles (8 bytes) are expected.
        Refusal{"ZlibUnpacksTooMuch",
                Json("", TILESET, Layer(Base64("zlib", "eJxjYBgFo2AUDHcAAAPoAAE="))),
                "unpacks to more tiles"},
        Refusal{"ZlibCutShort", Json("", TILESET, Layer(Base64("zlib", "eJxjZGBgYGKA"))),
                "damaged or cut short"},
        Refusal{"BadBase64", Json("", TILESET, Layer(Base64("", "AQ*A"))), "not valid base64"},
        Refusal{"Margin", Json("", "{\"firstgid\": 1, \"margin\": 2, \"spacing\": 0}", ONE_TWO),
                "tilesets with a margin are not supported (the tileset's margin is 2)"},
        Refusal{"Spacing", Json("", "{\"firstgid\": 1, \"spacing\": 1}", ONE_TWO),
                "tilesets with spacing are not supported (the tileset's spacing is 1)"},
        Refusal{"NotJson", "this is not a map", "not valid JSON"},
        Refusal{"CutShort", Json("", TILESET, ONE_TWO).substr(0, 40), "not valid JSON"},
        Refusal{"NotAnObject", "[1, 2]", "not a JSON map"},
        Refusal{"Tileset", "{\"type\": \"tileset\", \"firstgid\": 1}",
                "not a JSON map (its type is \"tileset\")"},
        Refusal{"TmxMap", "<?xml version=\"1.0\"?>\n<map/>",
                "the file is a TMX map, not a JSON map"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonImport, RefusalKeepsAnExistingOutputWhole) {
    CTempDir dir;
    WriteFile(dir / "in.json", Json("", TILESET, Layer(Ids("1, 2147483649"))));
    WriteFile(dir / "out.map", "old bytes");
    EXPECT_EQ(RunCli({"import-json", dir / "in.json", dir / "out.map"}).exitCode, 1);
    EXPECT_EQ(ReadFile(dir / "out.map"), "old bytes");
}

}  // namespace
