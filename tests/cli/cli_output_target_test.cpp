// Every command that writes a file, aimed at a link and at devices: a link keeps pointing at
// the file that gets the output, and a device is written in place and stays a device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "cli_run_support.h"
#include "scratch_device.h"
#include "tiled_inputs.h"

namespace {

using namespace clitest;
using testing::HasSubstr;

struct OutputCase {
    const char* name;
    std::vector<std::string> args;  // "@NAME" is a file of the fixture folder; "OUT" the output
};
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class CCliOutputTarget : public testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override {
        CMapFixture map;
        for (uint32_t x = 0; x <= 16; ++x) map.At(x, x % 5) = uint16_t(1 + x % 11);
        map.Write(dir / "m.map");
        WriteSheetAndTiledInputs(dir.path(), 64, 48);  // 4 x 3 chips of 16 x 16
    }

    CliResult Run(const std::string& out) const {
        std::vector<std::string> args;
        for (const std::string& a : GetParam().args)
            args.push_back(a == "OUT" ? out : a[0] == '@' ? dir / a.substr(1) : a);
        return RunCli(args);
    }

    CTempDir dir;
};

TEST_P(CCliOutputTarget, LinkKeepsPointingAtTheFileThatGetsTheOutput) {
    // The plain run writes beside the link's target, so paths it names agree.
    fs::create_directory(dir / "real");
    ASSERT_EQ(Run(dir / "real/plain").exitCode, 0);
    WriteFile(dir / "real/out", "old output");
    fs::create_symlink(dir / "real/out", dir / "link");

    const CliResult r = Run(dir / "link");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link")));
    EXPECT_EQ(fs::read_symlink(dir / "link").string(), dir / "real/out");
    EXPECT_EQ(ReadFile(dir / "real/out"), ReadFile(dir / "real/plain"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), {}), 2);  // no temporary left
}

TEST_P(CCliOutputTarget, DeviceIsWrittenInPlaceAndAFullOneFails) {
    for (const ScratchDevice kind : {ScratchDevice::Null, ScratchDevice::Full}) {
        const bool full = kind == ScratchDevice::Full;
        const std::string device = dir / (full ? "full" : "null");
        if (!MakeScratchDevice(device, kind)) GTEST_SKIP() << "cannot make device nodes here";
        const CliResult r = Run(device);
        EXPECT_EQ(r.exitCode, full ? 1 : 0) << device << ": " << r.err;
        if (full) {
            EXPECT_TRUE(IsOneLine(r.err)) << r.err;
            EXPECT_THAT(r.err, HasSubstr(device + ": cannot write"));
        }
        EXPECT_TRUE(fs::is_character_file(device)) << device << " was replaced";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CCliOutputTarget,
    testing::Values(OutputCase{"ExportText", {"export-text", "@m.map", "OUT"}},
                    OutputCase{"ExportCsv", {"export-csv", "@m.map", "OUT"}},
                    OutputCase{"ExportTmx", {"export-tmx", "@m.map", "@chips.bmp", "OUT"}},
                    OutputCase{"ExportJson", {"export-json", "@m.map", "@chips.bmp", "OUT"}},
                    OutputCase{"Render", {"render", "@m.map", "@chips.bmp", "OUT"}},
                    OutputCase{"ImportTmx", {"import-tmx", "@in.tmx", "OUT"}},
                    OutputCase{"ImportJson", {"import-json", "@in.json", "OUT"}}),
    [](const testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

}  // namespace
