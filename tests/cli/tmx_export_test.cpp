// What export-tmx, export-json and export-csv write, checked against what the formats
// document and against hand-written fixtures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QXmlStreamReader>
#include <map>

#include "tmx_test_support.h"

using namespace tmxtest;

namespace {

// The cells of the 3 x 2 fixtures: with a 64 x 48 sheet of 16 x 16 chips (12 chips) and
// --drop-missing, 99 becomes empty, so the layer reads 1,2,0 / 5,0,3 like the fixtures'.
uint16_t FixtureCell(uint32_t x, uint32_t y) {
    // Rows are written as they look on the map, hence the [y][x] lookup. The values are chip
    // indices from 0, while exported ids start at 1: index 4 becomes id 5, and 0 is left to mean
    // an empty cell.
    static const uint16_t CELLS[2][3] = {{0, 1, 99}, {4, 99, 2}};
    return CELLS[y][x];
}

// Attributes of every element, in document order, as TMX readers see them.
struct TmxElement {
    QString name;
    std::map<QString, QString> attributes;
    QString text;
};

// Flattens the document into a list without nesting. Character data goes to the element started
// last, so text after a closing tag still lands on that element; this does no harm for "data",
// whose text comes straight after its own start tag.
std::vector<TmxElement> ParseTmx(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QXmlStreamReader xml(&file);
    std::vector<TmxElement> elements;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            TmxElement e{xml.name().toString(), {}, {}};
            for (const auto& a : xml.attributes())
                e.attributes[a.name().toString()] = a.value().toString();
            elements.push_back(e);
        } else if (xml.isCharacters() && !elements.empty()) {
            // The reader may deliver one text in several pieces, so they are appended rather than
            // assigned.
            elements.back().text += xml.text();
        }
    }
    // A parse error also makes atEnd() true and ends the loop, so only this check tells a broken
    // document from a finished one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return elements;
}

// Returns the first match in document order, or null. The pointer refers into the caller's vector,
// which must stay alive and unchanged while it is used.
const TmxElement* Find(const std::vector<TmxElement>& elements, const char* name) {
    for (const auto& e : elements)
        if (e.name == QLatin1String(name)) return &e;
    return nullptr;
}

// A missing attribute makes at() throw, which fails the test; text that is not a number reads as
// 0.
int Int(const TmxElement& e, const char* name) { return e.attributes.at(name).toInt(); }

// The checks a TMX reader relies on: the required attributes, a tile count that matches
// the image, and CSV data of `height` rows of `width` ids each within the tileset.
void ExpectValidTmx(const std::vector<TmxElement>& elements) {
    const TmxElement* map = Find(elements, "map");
    const TmxElement* tileset = Find(elements, "tileset");
    const TmxElement* image = Find(elements, "image");
    const TmxElement* layer = Find(elements, "layer");
    const TmxElement* data = Find(elements, "data");
    // A failed ASSERT leaves only this helper, which must return void for that; the calling test
    // goes on. It also guards the pointers dereferenced below.
    ASSERT_TRUE(map && tileset && image && layer && data);
    for (const char* a : {"version", "orientation", "renderorder", "width", "height", "tilewidth",
                          "tileheight", "infinite", "nextlayerid", "nextobjectid"})
        EXPECT_TRUE(map->attributes.count(a)) << "map lacks " << a;
    for (const char* a : {"firstgid", "name", "tilewidth", "tileheight", "tilecount", "columns"})
        EXPECT_TRUE(tileset->attributes.count(a)) << "tileset lacks " << a;
    for (const char* a : {"source", "width", "height"})
        EXPECT_TRUE(image->attributes.count(a)) << "image lacks " << a;
    for (const char* a : {"id", "name", "width", "height"})
        EXPECT_TRUE(layer->attributes.count(a)) << "layer lacks " << a;
    EXPECT_EQ(map->attributes.at("orientation"), "orthogonal");
    EXPECT_EQ(map->attributes.at("infinite"), "0");
    // Integer division drops a partial chip at the right edge: a 100 pixel wide image with 8 pixel
    // chips has 12 columns, not 12.5.
    EXPECT_EQ(Int(*tileset, "columns"), Int(*image, "width") / Int(*tileset, "tilewidth"));
    EXPECT_EQ(Int(*tileset, "tilecount"),
              Int(*tileset, "columns") * (Int(*image, "height") / Int(*tileset, "tileheight")));
    EXPECT_EQ(Int(*layer, "width"), Int(*map, "width"));
    EXPECT_EQ(Int(*layer, "height"), Int(*map, "height"));
    EXPECT_EQ(data->attributes.at("encoding"), "csv");

    // Trimming first removes the line breaks next to the data tags, which would otherwise count as
    // extra rows.
    const QStringList rows = data->text.trimmed().split('\n');
    ASSERT_EQ(rows.size(), Int(*layer, "height"));
    // With firstgid 1 and 12 tiles the last valid id is 12. The check below is only an upper
    // bound, since 0 is valid as an empty cell.
    const int lastId = Int(*tileset, "firstgid") + Int(*tileset, "tilecount") - 1;
    for (int r = 0; r < rows.size(); ++r) {
        QString row = rows[r].trimmed();
        // Every row but the last ends with a comma that separates it from the next row. It is cut
        // off before splitting, or "1,2,0," would give four fields instead of three.
        if (r + 1 < rows.size()) {
            EXPECT_TRUE(row.endsWith(',')) << "row " << r;
            row.chop(1);
        }
        const QStringList ids = row.split(',');
        EXPECT_EQ(ids.size(), Int(*layer, "width")) << "row " << r;
        for (const QString& id : ids) EXPECT_LE(id.toInt(), lastId) << "row " << r;
    }
}

// Runs the checker on a file the exporter did not write, so that its rules are not merely fitted
// to the exporter's output.
TEST(TmxExport, TheValidatorAcceptsTheHandWrittenFixture) {
    ExpectValidTmx(ParseTmx(FixturePath("csv_3x2.tmx").string()));
}

TEST(TmxExport, WritesTheFixturesLayerAndTileset) {
    CTempDir dir;
    WriteMap(dir / "m.map", 2, 1, FixtureCell);
    WriteBmp(dir / "chips.bmp", 64, 48);
    const CliResult run =
        RunCli({"export-tmx", dir / "m.map", dir / "chips.bmp", dir / "m.tmx", "--drop-missing"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto ours = ParseTmx(dir / "m.tmx");
    ExpectValidTmx(ours);
    const auto fixture = ParseTmx(FixturePath("csv_3x2.tmx").string());
    // simplified() turns each run of whitespace into one space, so indentation and the kind of
    // line break do not matter, but the ids and their order do.
    EXPECT_EQ(Find(ours, "data")->text.simplified(), Find(fixture, "data")->text.simplified());
    for (const char* a : {"firstgid", "tilewidth", "tileheight", "tilecount", "columns"})
        EXPECT_EQ(Find(ours, "tileset")->attributes.at(a),
                  Find(fixture, "tileset")->attributes.at(a))
            << a;
    EXPECT_EQ(Find(ours, "image")->attributes.at("source"), "chips.bmp");
    EXPECT_EQ(Find(ours, "image")->attributes.at("width"), "64");
    EXPECT_EQ(Find(ours, "image")->attributes.at("height"), "48");
}

TEST(JsonExport, MatchesTheHandWrittenFixture) {
    CTempDir dir;
    WriteMap(dir / "m.map", 2, 1, FixtureCell);
    WriteBmp(dir / "chips.bmp", 64, 48);
    const CliResult run =
        RunCli({"export-json", dir / "m.map", dir / "chips.bmp", dir / "m.json", "--drop-missing"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    QJsonParseError error;
    const QJsonObject ours =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadFile(dir / "m.json")), &error)
            .object();
    // Without this check a syntax error would show up only as an empty object and a confusing
    // mismatch below.
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    QJsonObject fixture =
        QJsonDocument::fromJson(
            QByteArray::fromStdString(ReadFile(FixturePath("map_3x2.json").string())))
            .object();
    // Both optional: the editor's own version and the compression level it was saved with.
    fixture.remove("tiledversion");
    fixture.remove("compressionlevel");
    // Compares whole objects, so an extra, missing or differently typed key fails too; the order
    // of keys in the text plays no part.
    EXPECT_EQ(ours, fixture) << ReadFile(dir / "m.json");
}

TEST(TiledExport, ImagePathIsRelativeToTheOutputAndEscaped) {
    CTempDir dir;
    std::filesystem::create_directories(dir.path() / "art");
    std::filesystem::create_directories(dir.path() / "maps" / "level");
    // The name holds characters that are special in XML, and quotes that JSON must escape. Both
    // outputs are read back through a parser, so the comparisons below see the unescaped name.
    const std::string chips = dir / "art/a&b <\"c\">.bmp";
    // Chip 3 is the last of the four 16 x 16 chips in the 32 x 32 bitmap, so the export needs no
    // --drop-missing.
    WriteMap(dir / "m.map", 1, 1, [](uint32_t, uint32_t) { return uint16_t(3); });
    WriteBmp(chips, 32, 32);
    const std::string expected = "../../art/a&b <\"c\">.bmp";

    ASSERT_EQ(RunCli({"export-tmx", dir / "m.map", chips, dir / "maps/level/m.tmx"}).exitCode, 0);
    const auto tmx = ParseTmx(dir / "maps/level/m.tmx");
    ASSERT_TRUE(Find(tmx, "image"));
    EXPECT_EQ(Find(tmx, "image")->attributes.at("source").toStdString(), expected);
    EXPECT_EQ(Find(tmx, "tileset")->attributes.at("name").toStdString(), "a&b <\"c\">");
    // Confirms that the expected string itself leads to the bitmap from the output's folder.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "maps/level" / expected));

    ASSERT_EQ(RunCli({"export-json", dir / "m.map", chips, dir / "maps/level/m.json"}).exitCode, 0);
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadFile(dir / "maps/level/m.json")))
            .object();
    EXPECT_EQ(json["tilesets"][0]["image"].toString().toStdString(), expected);
}

// The output's folder is reached through a link: the image path must hold from the folder
// that really holds the file, which is where a reader resolves it.
TEST(TiledExport, ImagePathHoldsFromTheRealFolderOfALinkedOne) {
    CTempDir dir;
    std::filesystem::create_directories(dir.path() / "art");
    std::filesystem::create_directories(dir.path() / "real" / "maps");
    std::filesystem::create_directory_symlink(dir.path() / "real" / "maps", dir.path() / "maps");
    WriteMap(dir / "m.map", 1, 1, [](uint32_t, uint32_t) { return uint16_t(0); });
    WriteBmp(dir / "art/c.bmp", 32, 32);
    // Counted from real/maps, two levels below the scratch folder. Counting from the link's own
    // place would give "../art/c.bmp", which from real/maps points to real/art, where nothing
    // exists.
    const std::string expected = "../../art/c.bmp";

    ASSERT_EQ(RunCli({"export-tmx", dir / "m.map", dir / "art/c.bmp", dir / "maps/m.tmx"}).exitCode,
              0);
    const auto tmx = ParseTmx(dir / "real/maps/m.tmx");
    ASSERT_TRUE(Find(tmx, "image"));
    EXPECT_EQ(Find(tmx, "image")->attributes.at("source").toStdString(), expected);

    ASSERT_EQ(
        RunCli({"export-json", dir / "m.map", dir / "art/c.bmp", dir / "maps/m.json"}).exitCode, 0);
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadFile(dir / "real/maps/m.json")))
            .object();
    EXPECT_EQ(json["tilesets"][0]["image"].toString().toStdString(), expected);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "real/maps" / expected));
}

TEST(TiledExport, ChipSizeOptionSetsTileSizeAndCount) {
    CTempDir dir;
    WriteMap(dir / "m.map", 3, 0, [](uint32_t x, uint32_t) { return uint16_t(x); });
    WriteBmp(dir / "chips.bmp", 100, 30);  // 8 x 12 chips: 12 per row, 2 whole rows
    ASSERT_EQ(
        RunCli({"export-tmx", dir / "m.map", dir / "chips.bmp", dir / "m.tmx", "--chip", "8x12"})
            .exitCode,
        0);
    const auto tmx = ParseTmx(dir / "m.tmx");
    ExpectValidTmx(tmx);
    EXPECT_EQ(Int(*Find(tmx, "map"), "tilewidth"), 8);
    EXPECT_EQ(Int(*Find(tmx, "map"), "tileheight"), 12);
    EXPECT_EQ(Int(*Find(tmx, "tileset"), "columns"), 12);
    EXPECT_EQ(Int(*Find(tmx, "tileset"), "tilecount"), 24);
    // A map written with W = 3 and H = 0 has four columns and one row; chips 0 to 3 become ids 1
    // to 4.
    EXPECT_EQ(Find(tmx, "data")->text.simplified(), "1,2,3,4");
}

TEST(TiledExport, DropMissingWritesEmptyTilesWhenNoWholeChipFits) {
    CTempDir dir;
    WriteMap(dir / "m.map", 1, 0, [](uint32_t, uint32_t) { return uint16_t(0); });
    WriteBmp(dir / "chips.bmp", 8, 8);  // narrower than one 16 x 16 chip: no chip at all
    // The same export runs twice: without the option the missing chip is an error, with it the
    // cell becomes empty. Both runs name the same output file.
    const CliResult refused =
        RunCli({"export-tmx", dir / "m.map", dir / "chips.bmp", dir / "m.tmx"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("cell (0, 0) holds chip 0"), std::string::npos) << refused.err;

    ASSERT_EQ(
        RunCli({"export-tmx", dir / "m.map", dir / "chips.bmp", dir / "m.tmx", "--drop-missing"})
            .exitCode,
        0);
    const auto tmx = ParseTmx(dir / "m.tmx");
    EXPECT_EQ(Int(*Find(tmx, "tileset"), "tilecount"), 0);
    EXPECT_EQ(Find(tmx, "data")->text.simplified(), "0,0");
}

TEST(CsvExport, WritesTheWalkRangeTopRowFirst) {
    CTempDir dir;
    // W = 2, H = 1: three columns, two rows; 65535 shows the full 16-bit range.
    WriteMap(dir / "m.map", 2, 1,
             [](uint32_t x, uint32_t y) { return uint16_t(x == 2 && y == 1 ? 65535 : x * 2 + y); });
    ASSERT_EQ(RunCli({"export-csv", dir / "m.map", dir / "m.csv"}).exitCode, 0);
    // CSV carries the chip indices themselves, without the shift by one that TMX ids have. The
    // cell function tells columns from rows: x * 2 + y gives 0,2,4 on top and 1,3 below, so a
    // transposed export would not match.
    EXPECT_EQ(ReadFile(dir / "m.csv"), "0,2,4\n1,3,65535\n");
}

// Every refused export exits 1 with one line naming the file, and writes nothing.
struct RefusedExport {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the scratch folder
    const char* message;
};

class CExportRefusal : public ::testing::TestWithParam<RefusedExport> {};

TEST_P(CExportRefusal, ExitsOneAndLeavesNoOutput) {
    CTempDir dir;
    WriteMap(dir / "good.map", 2, 1, FixtureCell);
    // The header claims W = 16 and H = 16, so 17 x 17 cells of two bytes should follow, but only
    // one cell does. The explicit length of 10 keeps the zero bytes, at which a plain C string
    // would end.
    WriteFile(dir / "short.map", std::string("\x10\0\0\0\x10\0\0\0\0\0", 10));
    WriteBmp(dir / "chips.bmp", 64, 48);
    WriteFile(dir / "broken.bmp", "not a bitmap");
    std::vector<std::string> args;
    for (const std::string& a : GetParam().args)
        args.push_back(a[0] == '@' ? dir / a.substr(1) : a);
    const CliResult run = RunCli(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // Each case names its output "@out" or a file below it, so this one check covers them all,
    // including a folder created by mistake for "@out/m.csv".
    EXPECT_FALSE(std::filesystem::exists(dir / "out")) << "an output file was left behind";
}

// Two cells hold chip 99, (2, 0) and (1, 1). The message must name (2, 0), the first one row by
// row, although the .map file stores its cells by column and has (1, 1) earlier. BrokenBitmap
// passes --drop-missing to show that the option excuses missing chips, not an unreadable bitmap.
INSTANTIATE_TEST_SUITE_P(
    Cases, CExportRefusal,
    ::testing::Values(
        RefusedExport{"MissingChipTmx",
                      {"export-tmx", "@good.map", "@chips.bmp", "@out"},
                      "good.map: cell (2, 0) holds chip 99, but"},
        RefusedExport{"MissingChipJson",
                      {"export-json", "@good.map", "@chips.bmp", "@out", "--chip", "16x16"},
                      "cell (2, 0) holds chip 99"},
        RefusedExport{
            "ShortMap", {"export-tmx", "@short.map", "@chips.bmp", "@out"}, "short.map: "},
        RefusedExport{"ShortMapCsv", {"export-csv", "@short.map", "@out"}, "short.map: "},
        RefusedExport{
            "NoSuchMap", {"export-json", "@none.map", "@chips.bmp", "@out"}, "none.map: "},
        RefusedExport{"BrokenBitmap",
                      {"export-tmx", "@good.map", "@broken.bmp", "@out", "--drop-missing"},
                      "broken.bmp: is not a BMP or PNG file"},
        RefusedExport{"NoSuchOutputFolder",
                      {"export-csv", "@good.map", "@out/m.csv"},
                      "out/m.csv: cannot write"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
