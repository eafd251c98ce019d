// The chip bitmap's path written into TMX and JSON maps: it must hold from the folder the output
// really lands in, and a path a map file cannot carry unchanged is refused, never mangled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/tmx/image_path.h"
#include "cli_run_support.h"
#include "tmx_test_support.h"

namespace {

using namespace clitest;
using tmxtest::WriteBmp;
using tmxtest::WriteMap;

struct ImagePathCase {
    const char* name;
    const char* chips;  // under the fixture folder
    const char* out;    // under the fixture folder
    const char* path;   // the expected path, or nullptr when refused
    const char* reason;
};
void PrintTo(const ImagePathCase& c, std::ostream* os) { *os << c.name; }

class CImagePath : public testing::TestWithParam<ImagePathCase> {
protected:
    // art/ holds the bitmaps; link is real/deep/maps reached through a link, and
    // maps/dangling.tmx a link to a file yet to be made in real/deep.
    void SetUp() override {
        fs::create_directories(dir.path() / "art");
        fs::create_directories(dir.path() / "maps");
        fs::create_directories(dir.path() / "real/deep/maps");
        fs::create_directory_symlink(dir.path() / "real/deep/maps", dir.path() / "link");
        fs::create_symlink("../real/deep/made.tmx", dir.path() / "maps/dangling.tmx");
    }
    CTempDir dir;
};

TEST_P(CImagePath, HoldsFromTheRealFolderOrIsRefused) {
    const ImagePathCase& c = GetParam();
    const std::string chips = dir / c.chips;
    WriteFile(chips, "BM");
    std::string path, error;
    const bool ok = RelativeImagePath(chips, dir / c.out, path, error);
    if (!c.path) {
        EXPECT_FALSE(ok) << path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(path, c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CImagePath,
    testing::Values(
        ImagePathCase{"beside", "art/c.bmp", "art/m.tmx", "c.bmp", ""},
        ImagePathCase{"plain_folder", "art/c.bmp", "maps/m.tmx", "../art/c.bmp", ""},
        // The system reads link/.. as the parent of the link's target, not as the fixture.
        ImagePathCase{"through_link_dot_dot", "art/c.bmp", "link/../m.tmx", "../../art/c.bmp", ""},
        ImagePathCase{"dangling_link", "art/c.bmp", "maps/dangling.tmx", "../../art/c.bmp", ""},
        ImagePathCase{"utf8_name", "art/\xE6\x9D\x91.bmp", "maps/m.tmx", "../art/\xE6\x9D\x91.bmp",
                      ""},
        ImagePathCase{"not_utf8", "art/\xFF\xFE.bmp", "maps/m.tmx", nullptr, "is not valid UTF-8"},
        ImagePathCase{"overlong_utf8", "art/\xC0\xAF.bmp", "maps/m.tmx", nullptr,
                      "is not valid UTF-8"},
        ImagePathCase{"control_character", "art/a\x01z.bmp", "maps/m.tmx", nullptr,
                      "holds a control character"},
        ImagePathCase{"tab", "art/a\tz.bmp", "maps/m.tmx", nullptr, "holds a control character"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TiledExportImagePath, NameAMapCannotHoldIsRefusedWithoutOutput) {
    CTempDir dir;
    WriteMap(dir / "m.map", 1, 1, [](uint32_t, uint32_t) { return uint16_t(1); });
    const std::string chips = dir / "a\x01z.bmp";
    WriteBmp(chips, 32, 32);
    for (const char* format : {"tmx", "json"}) {
        const std::string out = dir / (std::string("m.") + format);
        const CliResult r = RunCli({std::string("export-") + format, dir / "m.map", chips, out});
        EXPECT_EQ(r.exitCode, 1) << format;
        EXPECT_TRUE(IsOneLine(r.err)) << r.err;
        EXPECT_NE(r.err.find("holds a control character"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out)) << format;
    }
}

}  // namespace
