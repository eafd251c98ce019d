/*
 * Runs the info command on maps built in memory and checks its four lines, or its one-line
 * refusal. A map holds (width + 1) x (height + 1) cells of 16 bits after an 8-byte header, and the
 * expected counts and sizes follow from that. Damaged maps go through a table of cases, while
 * paths that are missing or are not regular files have tests of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli_run_support.h"

namespace {

using namespace clitest;
using testing::HasSubstr;
using testing::StartsWith;

// 17 x 17 = 289 cells, since column 16 and row 16 count too.
TEST(CliInfo, NewMapCountsTheWalkedCellsOfBothEnds) {
    CTempDir dir;
    CMapFixture().Write(dir / "new.map");
    const CliResult r = RunCli({"info", dir / "new.map"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "width 16\nheight 16\ncells 289\nused 0\n");
    EXPECT_EQ(r.err, "");
}

// 4 x 3 = 12 cells, with three of the four used ones in the end column or end row. The four bytes
// added at the end would read as two more non-zero cells and make 6 if they were counted.
TEST(CliInfo, CountsNonZeroCellsUpToColumnWAndRowH) {
    CTempDir dir;
    CMapFixture map(3, 2);
    map.At(0, 0) = 1;
    map.At(3, 0) = 65535;
    map.At(3, 2) = 9;
    map.At(1, 2) = 2;
    // Bytes after the last cell are not cells.
    WriteFile(dir / "m.map", map.Bytes() + std::string("\x05\x00\x07\x00", 4));
    const CliResult r = RunCli({"info", dir / "m.map"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "width 3\nheight 2\ncells 12\nused 4\n");
}

// The smallest map: sizes of 0 still leave the cell at 0, 0.
TEST(CliInfo, SingleCellMap) {
    CTempDir dir;
    CMapFixture map(0, 0);
    map.At(0, 0) = 7;
    map.Write(dir / "one.map");
    EXPECT_EQ(RunCli({"info", dir / "one.map"}).out, "width 0\nheight 0\ncells 1\nused 1\n");
}

// `bytes` is a std::string because the contents hold zero bytes, which would end a C string early.
struct RefusedCase {
    const char* name;
    std::string bytes;
    const char* reason;  // part of the message
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class CCliInfoRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(CCliInfoRefuses, WithOneLineNamingTheFile) {
    CTempDir dir;
    const std::string path = dir / "bad.map";
    WriteFile(path, GetParam().bytes);
    const CliResult r = RunCli({"info", path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_THAT(r.err, HasSubstr(path));
    EXPECT_THAT(r.err, HasSubstr(GetParam().reason));
}

// Just the 8 header bytes. The sizes are set after building a 0 x 0 map, so no cells are made for
// them, however large they are.
std::string Header(uint32_t w, uint32_t h) {
    CMapFixture m(0, 0);
    m.width = w;
    m.height = h;
    m.cells.clear();
    return m.Bytes();
}

// 8 + 200 = 208 bytes are there and 8 + 289 x 2 = 586 are needed. Width 1023 with height 0 needs
// only 2048 bytes of cells and gets 4096, so the width itself is refused. In 32 bits 0xFFFFFFFF +
// 1 is 0, which would make a bare header look like a complete map.
INSTANTIATE_TEST_SUITE_P(
    Maps, CCliInfoRefuses,
    testing::Values(
        RefusedCase{"Empty", "", "short"},
        RefusedCase{"HalfAHeader", std::string(6, '\0'), "short"},
        // 100 of the 289 cells: the sizes say what was expected.
        RefusedCase{"CellsMissing", Header(16, 16) + std::string(200, '\0'), "208 of 586"},
        RefusedCase{"WidthPastTheGrid", Header(1023, 0) + std::string(4096, '\0'), "1023"},
        RefusedCase{"HeaderThatWrapsInThirtyTwoBits", Header(0xFFFFFFFFu, 1), ""}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// A missing file is a failed run, exit code 1, and not a usage error.
TEST(CliInfo, MissingFileIsRefused) {
    CTempDir dir;
    const CliResult r = RunCli({"info", dir / "nowhere.map"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_THAT(r.err, HasSubstr("nowhere.map"));
}

// Without a writer a FIFO would hold a plain open forever; /dev/zero would read as an empty map.
TEST(CliInfo, RefusesWhatIsNotARegularFileWithoutWaiting) {
    CTempDir dir;
    ASSERT_EQ(mkfifo((dir / "pipe.map").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.map");
    // A folder has a reason of its own; the FIFO and the device share the general one.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir / "pipe.map", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir / "folder.map", "is a folder"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCli({"info", c.path});
        EXPECT_EQ(r.exitCode, 1) << c.path;
        EXPECT_EQ(r.out, "") << c.path;
        EXPECT_TRUE(IsOneLine(r.err)) << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.path + ": ")) << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.reason)) << r.err;
    }
}

}  // namespace
