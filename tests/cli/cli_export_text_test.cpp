/*
 * Runs export-text on small maps and compares the bytes it writes, once against the editor's own
 * export of the same map. Each non-zero cell becomes a line "column row ;chip", with rows counted
 * from the bottom, so the extra row past the height comes out as -1. The other tests cover the
 * output's fate: an old file is replaced, a refused map leaves none, and devices and links are
 * written through.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "cli_run_support.h"
#include "core/doc/map_file.h"
#include "core/doc/tessellor_doc.h"
#include "scratch_device.h"

namespace {

using namespace clitest;
using testing::HasSubstr;
using testing::StartsWith;

// The default map is 16 high: row 0 prints as 16 - 1 - 0 = 15 and row 16 as -1. Rows come out in
// stored order, so column 3 of row 0 precedes column 0 of row 16.
TEST(CliExportText, WritesTheEditorsLines) {
    CTempDir dir;
    CMapFixture map;
    map.At(3, 0) = 5;
    map.At(0, 16) = 2;
    map.Write(dir / "m.map");
    const CliResult r = RunCli({"export-text", dir / "m.map", dir / "m.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(dir / "m.txt"), "3 15 ;5\n0 -1 ;2\n");
}

TEST(CliExportText, SameBytesAsTheEditorsExport) {
    CTempDir dir;
    // A fixed seed gives the same cells on every run, so a difference can be reproduced.
    std::mt19937 rng(5);
    CMapFixture map(37, 23);
    for (uint16_t& c : map.cells) c = rng() % 3 == 0 ? uint16_t(rng()) : 0;
    // Set after the random fill, which would overwrite it: the far corner with the largest 16-bit
    // value.
    map.At(37, 23) = 65535;
    map.Write(dir / "m.map");

    auto doc = std::make_unique<CTessellorDoc>();
    ASSERT_TRUE(LoadMapFile(*doc, dir / "m.map").ok());
    ASSERT_TRUE(doc->WriteTextFile(dir / "editor.txt"));

    const CliResult r = RunCli({"export-text", dir / "m.map", dir / "cli.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(dir / "cli.txt"), ReadFile(dir / "editor.txt"));
    // Two empty files would also be equal; this line proves that the corner was exported.
    EXPECT_THAT(ReadFile(dir / "cli.txt"), HasSubstr("37 -1 ;65535\n"));
}

TEST(CliExportText, EmptyMapGivesAnEmptyFileReplacingAnOldOne) {
    CTempDir dir;
    CMapFixture().Write(dir / "m.map");
    WriteFile(dir / "m.txt", "old contents that must go\n");
    const CliResult r = RunCli({"export-text", dir / "m.map", dir / "m.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(fs::exists(dir / "m.txt"));
    EXPECT_EQ(ReadFile(dir / "m.txt"), "");
}

TEST(CliExportText, RefusedMapLeavesNoOutput) {
    CTempDir dir;
    // A full 16 x 16 map takes 586 bytes, so the cells break off early.
    WriteFile(dir / "short.map", CMapFixture().Bytes().substr(0, 100));
    const CliResult r = RunCli({"export-text", dir / "short.map", dir / "out.txt"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_THAT(r.err, HasSubstr("short.map"));
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

TEST(CliExportText, OutputThatCannotBeWrittenFails) {
    CTempDir dir;
    CMapFixture map;
    // One used cell gives the tool something to write; an empty map would send the full device no
    // bytes to refuse.
    map.At(1, 1) = 1;
    map.Write(dir / "m.map");
    std::vector<std::string> targets = {dir / "no-such-folder/out.txt", dir.Path()};
    // A full device takes the open but not the bytes; it must be written in place, never
    // replaced.
    const std::string full = dir / "full";
    const bool haveFull = MakeScratchDevice(full, ScratchDevice::Full);
    // Where devices cannot be made, the other two targets are still tested.
    if (haveFull) targets.push_back(full);
    for (const std::string& target : targets) {
        const CliResult r = RunCli({"export-text", dir / "m.map", target});
        EXPECT_EQ(r.exitCode, 1) << target;
        EXPECT_TRUE(IsOneLine(r.err)) << r.err;
        EXPECT_THAT(r.err, HasSubstr(target));
    }
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));
    if (haveFull) {
        EXPECT_TRUE(fs::is_character_file(full));
    }
}

// A link to the process's own standard output, as /dev/stdout is; made in the test's folder
// so a writer that replaced links would replace only this one.
TEST(CliExportText, WritesThroughALinkToStdoutWithoutReplacingIt) {
    CTempDir dir;
    CMapFixture map;
    map.At(2, 3) = 4;
    map.Write(dir / "m.map");
    // The link is resolved in the tool's process, so it leads to the tool's standard output, which
    // RunCli captures.
    fs::create_symlink("/proc/self/fd/1", dir / "stdout");
    const CliResult r = RunCli({"export-text", dir / "m.map", dir / "stdout"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "2 12 ;4\n");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "stdout")));
}

}  // namespace
