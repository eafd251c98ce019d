// import-tmx: hand-written maps in every supported encoding, and every refusal.
#include <gtest/gtest.h>

#include "core/doc/map_file.h"
#include "tmx_test_support.h"

using namespace tmxtest;

namespace {

class CTmxImportFixture : public ::testing::TestWithParam<const char*> {};

// Ids 1,2,0 / 5,0,3 become cells 0,1,0 / 4,0,2: the first id is taken off each one, and the empty
// id 0 gives chip 0 just as the first id does.
TEST_P(CTmxImportFixture, ReadsTheLayerIntoMapBytes) {
    CTempDir dir;
    const CliResult run = RunCli({"import-tmx", FixturePath(GetParam()).string(), dir / "out.map"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir / "out.map"), FixtureMapBytes());
}

// base64_3x2.tmx has first id 5, so its ids are 4 higher than the others'.
INSTANTIATE_TEST_SUITE_P(Encodings, CTmxImportFixture,
                         ::testing::Values("csv_3x2.tmx", "base64_3x2.tmx", "zlib_3x2.tmx",
                                           "gzip_3x2.tmx"));

// A one-layer orthogonal map around the given tileset and layer lines.
std::string Tmx(const std::string& mapAttributes, const std::string& body) {
    // mapAttributes follows a closing quote directly, so it must be empty or start with a space.
    // The XML declaration and its line break take 22 characters, a length the external entity test
    // cuts off by number.
    return "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
           "width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"" +
           mapAttributes + ">\n" + body + "</map>\n";
}

// A 32 x 32 image of 16 x 16 tiles holds 2 x 2 = 4, so ids 1 to 4 have a tile.
const std::string TILESET =
    " <tileset firstgid=\"1\" name=\"c\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" "
    "columns=\"2\"><image source=\"c.bmp\" width=\"32\" height=\"32\"/></tileset>\n";

// The default size matches the 2 x 1 map of Tmx(). A caller may give another one while the map
// element still says 2 x 1.
std::string Layer(const std::string& data, const std::string& size = "width=\"2\" height=\"1\"") {
    return " <layer id=\"1\" name=\"L\" " + size + ">" + data + "</layer>\n";
}

std::string Csv(const std::string& ids) { return "<data encoding=\"csv\">" + ids + "</data>"; }

// The name ends up in the test's own name, so it may hold only letters, digits and underscores and
// must be unique in the table.
struct Refusal {
    const char* name;
    std::string tmx;
    const char* message;  // part of the one line on stderr
};

class CTmxImportRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CTmxImportRefusal, ExitsOneSaysWhyAndLeavesNoOutput) {
    CTempDir dir;
    WriteFile(dir / "in.tmx", GetParam().tmx);
    const CliResult run = RunCli({"import-tmx", dir / "in.tmx", dir / "out.map"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("in.tmx: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The whole folder is listed rather than out.map alone, so a temporary file left by the
    // refused import fails the test too.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename() != "in.tmx") left.push_back(entry.path().filename().string());
    // front() is reached only when the check fails, which means the list has an entry; on an empty
    // list the message is not evaluated.
    EXPECT_TRUE(left.empty()) << "left behind: " << left.front();
}

// What only TMX can get wrong; the rules both formats share are in tmx_and_json_refusal_test.
INSTANTIATE_TEST_SUITE_P(
    Cases, CTmxImportRefusal,
    ::testing::Values(
        Refusal{"XmlTileData",
                Tmx("", TILESET + Layer("<data><tile gid=\"1\"/><tile gid=\"2\"/></data>")),
                "XML tile data"},
        Refusal{"NotANumber", Tmx("", TILESET + Layer(Csv("1,x"))), "not a tile id"},
        Refusal{"JsonMap", "\xEF\xBB\xBF \n{\"type\": \"map\", \"layers\": []}",
                "the file is a JSON map, not a TMX map"},
        Refusal{"NotXml", "this is not a map", "not well-formed XML"},
        Refusal{"JunkAfterMap", Tmx("", TILESET + Layer(Csv("1,2"))) + "<map/>",
                "not well-formed XML"},
        Refusal{"UnclosedMap", "<map orientation=\"orthogonal\">" + TILESET + Layer(Csv("1,2")),
                "not well-formed XML"},
        Refusal{"RootIsNotMap", "<tileset firstgid=\"1\"/>", "root element is not <map>"},
        Refusal{"InfiniteIsNotZeroOrOne", Tmx(" infinite=\"true\"", TILESET + Layer(Csv("1,2"))),
                "the map's infinite attribute \"true\" is not 0 or 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TmxImport, RefusalKeepsAnExistingOutputWhole) {
    CTempDir dir;
    // 2147483649 is 2^31 + 1, far above the tileset's last id of 4, so the import fails on a tile
    // id after the XML itself has parsed.
    WriteFile(dir / "in.tmx", Tmx("", TILESET + Layer(Csv("1,2147483649"))));
    WriteFile(dir / "out.map", "old bytes");
    EXPECT_EQ(RunCli({"import-tmx", dir / "in.tmx", dir / "out.map"}).exitCode, 1);
    // Opening the output for writing before the ids are checked would already have emptied it.
    EXPECT_EQ(ReadFile(dir / "out.map"), "old bytes");
}

TEST(TmxImport, LargestLayerBecomesTheLargestMapTheEditorOpens) {
    CTempDir dir;
    std::string ids;
    // The first id has no comma before it, so the list holds exactly 2046 ids with no empty entry.
    for (int i = 0; i < 1023 * 2; ++i) ids += i ? ",1" : "1";
    WriteFile(dir / "in.tmx", Tmx("", TILESET + Layer(Csv(ids), "width=\"2\" height=\"1023\"")));
    const CliResult run = RunCli({"import-tmx", dir / "in.tmx", dir / "out.map"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A .map header stores the largest index, not the count: 2 x 1023 cells are written as 1 and
    // 1022. Id 1 less the first id 1 gives chip 0 throughout.
    EXPECT_EQ(ReadBytes(dir / "out.map"),
              MapBytes(1, 1022, [](uint32_t, uint32_t) { return uint16_t(0); }));
    const auto bytes = ReadBytes(dir / "out.map");
    EXPECT_TRUE(CheckMapBytes(bytes.data(), bytes.size()).ok());
}

TEST(TmxImport, ExternalEntitiesAreNotFollowed) {
    CTempDir dir;
    WriteFile(dir / "ids.txt", "1,2");
    // The DOCTYPE has to stand between the XML declaration and the map element, so the declaration
    // is written here by hand and cut from what Tmx() returns; left in, a second one would make
    // the XML malformed for the wrong reason.
    WriteFile(dir / "in.tmx",
              "<?xml version=\"1.0\"?>\n<!DOCTYPE map [<!ENTITY ids SYSTEM \"" + (dir / "ids.txt") +
                  "\">]>\n" + Tmx("", TILESET + Layer(Csv("&ids;"))).substr(22));  // past <?xml?>
    // Were the entity followed, the data would read "1,2", a valid 2 x 1 layer, and the import
    // would succeed. Exit code 1 therefore shows that the text of ids.txt did not reach the layer.
    EXPECT_EQ(RunCli({"import-tmx", dir / "in.tmx", dir / "out.map"}).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.map"));
}

TEST(TmxImport, MissingInputIsRefused) {
    CTempDir dir;
    const CliResult run = RunCli({"import-tmx", dir / "none.tmx", dir / "out.map"});
    EXPECT_EQ(run.exitCode, 1);
    // The message must name the input path, so the user can tell which of the two files is at
    // fault.
    EXPECT_NE(run.err.find("none.tmx: "), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.map"));
}

}  // namespace
