// Every command that takes a chip sheet accepts and refuses the same files, for the same
// reason, in the loader's own words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "cli_run_support.h"
#include "image/chip_sheet_loader.h"
#include "support/sheet_fixtures.h"

namespace {

using namespace clitest;
using sheetfix::SheetFixture;

class CCliChipSheets : public testing::TestWithParam<SheetFixture> {};

TEST_P(CCliChipSheets, EveryCommandAgrees) {
    const SheetFixture& fixture = GetParam();
    CTempDir dir;
    const std::string sheet = sheetfix::MakeSheetFixture(fixture, dir.Path());
    CMapFixture(0, 0).Write(dir / "m.map");  // one cell, chip 0
    const ChipSheetResult loaded = LoadChipSheet(sheet, ChipSheetFormats::BmpOrPng);
    ASSERT_EQ(int(loaded.refusal), int(fixture.cli)) << DescribeChipSheetRefusal(loaded);

    for (const char* command : {"render", "export-tmx", "export-json"}) {
        SCOPED_TRACE(command);
        const std::string out = dir / (std::string(command) + ".out");
        std::vector<std::string> args = {command, dir / "m.map", sheet, out, "--chip", "4x2"};
        // A sheet one pixel high holds no whole chip; the exports then want leave to go on.
        if (std::string(command) != "render") args.push_back("--drop-missing");
        const CliResult r = RunCli(args);
        if (fixture.cli != ChipSheetRefusal::None) {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.err,
                      "tessellor-cli: " + sheet + ": " + DescribeChipSheetRefusal(loaded) + "\n");
            EXPECT_FALSE(fs::exists(out));
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string written = ReadFile(out);
        if (std::string(command) == "render") {
            // The one chip is the sheet's top-left corner, the right way up; what lies below
            // the sheet is black.
            const QImage image =
                QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(image.size(), QSize(4, 2));
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(image.pixel(x, y), y < fixture.pixels.height()
                                                     ? fixture.pixels.pixel(x, y)
                                                     : 0xFF000000u)
                        << x << "," << y;
        } else {
            const std::string w = std::to_string(fixture.pixels.width());
            const std::string h = std::to_string(fixture.pixels.height());
            EXPECT_THAT(written,
                        testing::AnyOf(
                            testing::HasSubstr("width=\"" + w + "\" height=\"" + h),
                            testing::HasSubstr("\"imageheight\":" + h + ",\"imagewidth\":" + w)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CCliChipSheets, testing::ValuesIn(sheetfix::SheetFixtures()),
                         [](const auto& info) { return std::string(info.param.name); });

// A PNG whose chunks are all there but whose pixel data is damaged: libpng's own complaint
// must not come before the tool's one line, which gives libpng's reason.
TEST(CliChipSheet, DamagedPngIsRefusedInOneLine) {
    CTempDir dir;
    QByteArray png = sheetfix::Encode(sheetfix::Pattern(40, 24), "png");
    const qsizetype idat = png.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    for (qsizetype i = idat + 6; i < idat + 12; ++i) png[i] = char(png[i] ^ 0x5A);
    WriteFile(dir / "damaged.png", png.toStdString());
    CMapFixture(0, 0).Write(dir / "m.map");
    for (const char* command : {"render", "export-tmx", "export-json"}) {
        SCOPED_TRACE(command);
        const CliResult r = RunCli({command, dir / "m.map", dir / "damaged.png", dir / "out"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_THAT(r.err, testing::StartsWith("tessellor-cli: " + (dir / "damaged.png") +
                                               ": cannot decode the chip bitmap: "));
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_THAT(r.err, testing::HasSubstr("bitmap: IDAT: "));
        EXPECT_THAT(r.err, testing::Not(testing::HasSubstr("libpng")));
        EXPECT_FALSE(fs::exists(dir / "out"));
    }
}

// The reason comes back without a temporary file: with /tmp read-only the damaged sheet is
// still refused in the one line, libpng's own words and nothing else.
TEST(CliChipSheet, DamagedPngIsRefusedInOneLineWithTmpReadOnly) {
    if (std::system("unshare --mount --propagation private true 2>/dev/null") != 0)
        GTEST_SKIP() << "no mount namespace here";
    CTempDir dir;
    QByteArray png = sheetfix::Encode(sheetfix::Pattern(40, 24), "png");
    const qsizetype idat = png.indexOf("IDAT");
    for (qsizetype i = idat + 6; i < idat + 12; ++i) png[i] = char(png[i] ^ 0x5A);
    WriteFile(dir / "damaged.png", png.toStdString());
    CMapFixture(0, 0).Write(dir / "m.map");
    const std::string cli = std::string(TESSELLOR_BINARY_DIR) + "/tessellor-cli";
    const std::string inner = "mount --bind /tmp /tmp && mount -o remount,bind,ro /tmp && " +
                              Quote(cli) + " render " + Quote(dir / "m.map") + " " +
                              Quote(dir / "damaged.png") + " " + Quote(dir / "out.png");
    const std::string command =
        "unshare --mount --propagation private sh -c " + Quote(inner) + " 2>" + Quote(dir / "err");
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadFile(dir / "err"),
              "tessellor-cli: " + (dir / "damaged.png") +
                  ": cannot decode the chip bitmap: IDAT: " + "invalid block type\n");
}

}  // namespace
