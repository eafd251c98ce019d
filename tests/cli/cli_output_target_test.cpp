// Every command that writes a file, aimed at a link and at devices: a link keeps pointing at
// the file that gets the output, and a device is written in place and stays a device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "cli_run_support.h"
#include "scratch_device.h"

namespace {

using namespace clitest;
using testing::HasSubstr;

struct OutputCase {
    const char* name;
    std::vector<std::string> args;  // "@NAME" is a file of the fixture folder; "OUT" the output
};
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class CliOutputTarget : public testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override {
        MapFixture map;
        for (uint32_t x = 0; x <= 16; ++x) map.At(x, x % 5) = uint16_t(1 + x % 11);
        map.Write(dir / "m.map");
        QImage sheet(64, 48, QImage::Format_RGB32);  // 4 x 3 chips of 16 x 16
        sheet.fill(0xff336699);
        ASSERT_TRUE(sheet.save(QString::fromStdString(dir / "chips.bmp"), "BMP"));
        ASSERT_EQ(RunCli({"export-tmx", dir / "m.map", dir / "chips.bmp", dir / "in.tmx"}).exitCode,
                  0);
    }

    CliResult Run(const std::string& out) const {
        std::vector<std::string> args;
        for (const std::string& a : GetParam().args)
            args.push_back(a == "OUT" ? out : a[0] == '@' ? dir / a.substr(1) : a);
        return RunCli(args);
    }

    CTempDir dir;
};

TEST_P(CliOutputTarget, LinkKeepsPointingAtTheFileThatGetsTheOutput) {
    ASSERT_EQ(Run(dir / "plain").exitCode, 0);
    fs::create_directory(dir / "real");
    WriteFile(dir / "real/out", "old output");
    fs::create_symlink(dir / "real/out", dir / "link");

    const CliResult r = Run(dir / "link");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link")));
    EXPECT_EQ(fs::read_symlink(dir / "link").string(), dir / "real/out");
    EXPECT_EQ(ReadFile(dir / "real/out"), ReadFile(dir / "plain"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), {}), 1);  // no temporary left
}

TEST_P(CliOutputTarget, DeviceIsWrittenInPlaceAndAFullOneFails) {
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
    Commands, CliOutputTarget,
    testing::Values(OutputCase{"ExportText", {"export-text", "@m.map", "OUT"}},
                    OutputCase{"ExportCsv", {"export-csv", "@m.map", "OUT"}},
                    OutputCase{"ExportTmx", {"export-tmx", "@m.map", "@chips.bmp", "OUT"}},
                    OutputCase{"ExportJson", {"export-json", "@m.map", "@chips.bmp", "OUT"}},
                    OutputCase{"Render", {"render", "@m.map", "@chips.bmp", "OUT"}},
                    OutputCase{"ImportTmx", {"import-tmx", "@in.tmx", "OUT"}}),
    [](const testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

}  // namespace
