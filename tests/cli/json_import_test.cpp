// import-json: hand-written maps in every layer encoding, and the refusals of import-tmx.
#include <gtest/gtest.h>

#include "tmx_test_support.h"

using namespace tmxtest;

namespace {

// The parameter is a file name in the fixture folder. The files differ in how they store the
// layer, yet each must give the same map bytes.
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
    // The pieces are pasted in as raw text, so a case can put broken members anywhere. mapMembers
    // must be empty or begin with its own comma, as in ", \"infinite\": 1".
    return "{\"type\": \"map\", \"orientation\": \"orthogonal\", \"width\": 2, \"height\": 1, "
           "\"tilewidth\": 16, \"tileheight\": 16" +
           mapMembers + ", \"tilesets\": [" + tilesets + "], \"layers\": [" + layers + "]}";
}

// A sheet of 32 x 32 with 16-pixel tiles makes 2 columns and 4 tiles, so the ids 1 to 4 belong to
// it. The refusal tests never create c.bmp.
const std::string TILESET =
    "{\"firstgid\": 1, \"name\": \"c\", \"image\": \"c.bmp\", \"imagewidth\": 32, "
    "\"imageheight\": 32, \"tilewidth\": 16, \"tileheight\": 16, \"columns\": 2, "
    "\"tilecount\": 4, \"margin\": 0, \"spacing\": 0}";

// The size argument starts right after "width": and runs on through the height, which lets
// WidthIsText pass a quoted "2" without a second helper.
std::string Layer(const std::string& members, const std::string& size = "2, \"height\": 1") {
    return "{\"type\": \"tilelayer\", \"id\": 1, \"name\": \"L\", \"width\": " + size + ", " +
           members + "}";
}

// The ids are text rather than numbers so that a fraction, a negative or a quoted id can be
// written.
std::string Ids(const std::string& ids) { return "\"data\": [" + ids + "]"; }

// Two ids fill the 2 x 1 layer exactly. Cases that break something outside the layer use it, so
// the layer itself gives no other reason to refuse.
const std::string ONE_TWO = Layer(Ids("1, 2"));

struct Refusal {
    const char* name;
    std::string json;
    const char* message;  // part of the one line on stderr
};

// CutShort keeps the first 40 characters, which end inside the string "orthogonal", so the parser
// meets an unfinished string.
class CJsonImportRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CJsonImportRefusal, ExitsOneSaysWhyAndLeavesNoOutput) {
    CTempDir dir;
    WriteFile(dir / "in.json", GetParam().json);
    const CliResult run = RunCli({"import-json", dir / "in.json", dir / "out.map"});
    EXPECT_EQ(run.exitCode, 1);
    // The message must name the input file and carry the case's own reason, so a refusal for some
    // other cause fails the test.
    EXPECT_NE(run.err.find("in.json: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The folder holds in.json alone before the run. A count of 1 afterwards rules out both
    // out.map and a temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "an output was left behind";
}

// What only JSON can get wrong; the rules both formats share are in tmx_and_json_refusal_test.
INSTANTIATE_TEST_SUITE_P(
    Cases, CJsonImportRefusal,
    ::testing::Values(
        Refusal{"UnknownEncoding", Json("", TILESET, Layer("\"encoding\": \"xml\", " + Ids("1"))),
                "encoding \"xml\" is not supported"},
        Refusal{"IdIsText", Json("", TILESET, Layer(Ids("1, \"2\""))), "not a tile id"},
        Refusal{"IdIsAFraction", Json("", TILESET, Layer(Ids("1, 1.5"))), "not a tile id"},
        Refusal{"IdIsNegative", Json("", TILESET, Layer(Ids("1, -1"))), "not a tile id"},
        Refusal{"DataNotAnArray", Json("", TILESET, Layer("\"data\": \"1,2\"")),
                "not an array of tile ids"},
        Refusal{"NoData", Json("", TILESET, Layer("\"opacity\": 1")), "has no \"data\""},
        Refusal{"WidthIsText", Json("", TILESET, Layer(Ids("1, 2"), "\"2\", \"height\": 1")),
                "\"width\" is not a supported number"},
        Refusal{"NotJson", "this is not a map", "not valid JSON"},
        Refusal{"CutShort", Json("", TILESET, ONE_TWO).substr(0, 40), "not valid JSON"},
        Refusal{"NotAnObject", "[1, 2]", "not a JSON map"},
        Refusal{"Tileset", "{\"type\": \"tileset\", \"firstgid\": 1}",
                "not a JSON map (its type is \"tileset\")"},
        Refusal{"TmxMap", "<?xml version=\"1.0\"?>\n<map/>",
                "the file is a TMX map, not a JSON map"},
        Refusal{"InfiniteIsANumber", Json(", \"infinite\": 1", TILESET, ONE_TWO),
                "the map's \"infinite\" is not true or false"},
        Refusal{"InfiniteIsText", Json(", \"infinite\": \"true\"", TILESET, ONE_TWO),
                "the map's \"infinite\" is not true or false"},
        Refusal{"LayerWithoutAType", Json("", TILESET, ONE_TWO + ", {\"id\": 2}"),
                "the map has a layer without a \"type\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The id 2147483649 is 2^31 + 1: tile 1 with the top bit set, which Tiled uses for a horizontal
// flip. It sits in well-formed JSON, so the refusal comes from the id's value, and the output that
// was there before must survive it byte for byte.
TEST(JsonImport, RefusalKeepsAnExistingOutputWhole) {
    CTempDir dir;
    WriteFile(dir / "in.json", Json("", TILESET, Layer(Ids("1, 2147483649"))));
    WriteFile(dir / "out.map", "old bytes");
    EXPECT_EQ(RunCli({"import-json", dir / "in.json", dir / "out.map"}).exitCode, 1);
    EXPECT_EQ(ReadFile(dir / "out.map"), "old bytes");
}

}  // namespace
