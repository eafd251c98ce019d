/*
 * Checks the render command in two ways: its picture is compared pixel by pixel with one drawn in
 * process by DrawMapLayer, and runs that must fail are judged by exit code, message and what is
 * left at the output path. For each RenderCase the tool and ExpectedRender read the same map and
 * sheet files, so both pictures start from equal input. The size limit is also tested without a
 * run, by calling RenderSizeRefusal directly. Tests that touch files each make their own CTempDir
 * and share no state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <memory>
#include <random>

#include "cli/render_size.h"
#include "cli_run_support.h"
#include "core/doc/map_file.h"
#include "core/doc/tessellor_doc.h"
#include "core/view/map_renderer.h"
#include "scratch_device.h"

namespace {

using namespace clitest;
using testing::HasSubstr;
using testing::StartsWith;

// A sheet whose every pixel differs from its neighbours.
void WriteSheet(const std::string& path, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
    // ASSERT_TRUE returns from this helper only: the failure is recorded, but the calling test
    // goes on without a sheet.
    ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
}

// What the view's map layer draws for the whole walk range, in one buffer.
QImage ExpectedRender(const std::string& mapPath, const std::string& sheetPath, uint32_t cw,
                      uint32_t ch) {
    auto doc = std::make_unique<CTessellorDoc>();
    EXPECT_TRUE(LoadMapFile(*doc, mapPath).ok());
    // The bits are read as uint32_t below, so the sheet must have four bytes a pixel whatever
    // format the BMP loads as.
    QImage sheet = QImage(QString::fromStdString(sheetPath)).convertToFormat(QImage::Format_RGB32);
    doc->m_chipWidth = cw;
    doc->m_chipHeight = ch;
    doc->m_chipBitmapWidth = uint32_t(sheet.width());
    doc->m_chipBitmapHeight = uint32_t(sheet.height());
    // Width and height in the file are the last indices, so each side has one cell more: width 9
    // with chips 3 wide gives (9 + 1) * 3 = 30 pixels.
    const int w = int((doc->m_mapWidth + 1) * cw), h = int((doc->m_mapHeight + 1) * ch);
    QImage out(w, h, QImage::Format_RGB32);
    // A new QImage has undefined pixels. With a fixed green, a pixel the layer leaves undrawn has
    // the same value on each run.
    out.fill(0xFF00FF00u);
    // The stride is in pixels, hence the division by 4. Both buffers borrow memory of the images,
    // which must outlive the draw.
    PixelBuffer src{reinterpret_cast<uint32_t*>(sheet.bits()), sheet.width(), sheet.height(),
                    int32_t(sheet.bytesPerLine() / 4)};
    PixelBuffer dst{reinterpret_cast<uint32_t*>(out.bits()), w, h, int32_t(out.bytesPerLine() / 4)};
    DrawMapLayer(*doc, &src, dst, PixelRect{0, 0, w, h}, 0, 0);
    return out;
}

// cw and ch must agree with chipArgs, because ExpectedRender never sees the arguments; with no
// chipArgs they must be the tool's default.
struct RenderCase {
    const char* name;
    uint32_t mapW, mapH;
    int sheetW, sheetH;
    std::vector<std::string> chipArgs;
    uint32_t cw, ch;
};
void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

class CCliRenderPixels : public testing::TestWithParam<RenderCase> {};

TEST_P(CCliRenderPixels, AreThoseOfTheMapLayer) {
    const RenderCase& c = GetParam();
    CTempDir dir;
    // The fixed seed gives the same cells on each run, so a reported pixel can be found again.
    std::mt19937 rng(11);
    CMapFixture map(c.mapW, c.mapH);
    // Mostly chips of the sheet, some past its last row, which come out black.
    for (uint16_t& cell : map.cells) cell = rng() % 8 == 0 ? uint16_t(rng()) : uint16_t(rng() % 40);
    map.Write(dir / "m.map");
    WriteSheet(dir / "chips.bmp", c.sheetW, c.sheetH);

    std::vector<std::string> args = {"render", dir / "m.map", dir / "chips.bmp", dir / "out.png"};
    args.insert(args.end(), c.chipArgs.begin(), c.chipArgs.end());
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const QImage expected = ExpectedRender(dir / "m.map", dir / "chips.bmp", c.cw, c.ch);
    const QImage actual =
        QImage(QString::fromStdString(dir / "out.png")).convertToFormat(QImage::Format_RGB32);
    // Sizes come first, since the loop below reads both pictures at the coordinates of the
    // expected one.
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

// In OddChipsAndSheet, a 20 x 17 sheet cut into 3 x 5 chips has 6 whole columns (18 pixels, 2 left
// over) and a fourth row with only 2 of its 5 pixel rows. SingleCell has both last indices at 0,
// which still makes one cell.
INSTANTIATE_TEST_SUITE_P(
    Maps, CCliRenderPixels,
    testing::Values(RenderCase{"DefaultChipSize", 16, 16, 128, 128, {}, 16, 16},
                    // Odd sheet: a strip at the right holds no chip, the bottom chips are cut.
                    RenderCase{"OddChipsAndSheet", 9, 6, 20, 17, {"--chip", "3x5"}, 3, 5},
                    RenderCase{"SingleCell", 0, 0, 16, 16, {"--chip=4x4"}, 4, 4},
                    RenderCase{"SheetNarrowerThanAChip", 4, 3, 20, 40, {"--chip", "32x8"}, 32, 8},
                    // Taller than one strip, with strips that end inside a row of cells.
                    RenderCase{"ManyStrips", 100, 100, 77, 91, {"--chip", "11x13"}, 11, 13}),
    [](const testing::TestParamInfo<RenderCase>& info) { return info.param.name; });

TEST(CliRender, RefusedInputLeavesNoOutput) {
    CTempDir dir;
    CMapFixture().Write(dir / "good.map");
    // The whole file has 8 + 17 * 17 * 2 = 586 bytes; 50 keep the header and 21 cells, so the
    // header promises more than follows.
    WriteFile(dir / "short.map", CMapFixture().Bytes().substr(0, 50));
    WriteSheet(dir / "chips.bmp", 32, 32);
    WriteFile(dir / "broken.bmp", "BM this is no bitmap");
    const std::vector<std::vector<std::string>> inputs = {{dir / "short.map", dir / "chips.bmp"},
                                                          {dir / "good.map", dir / "broken.bmp"},
                                                          {dir / "good.map", dir / "none.bmp"}};
    for (const auto& in : inputs) {
        const CliResult r = RunCli({"render", in[0], in[1], dir / "out.png"});
        EXPECT_EQ(r.exitCode, 1) << in[0] << " " << in[1];
        EXPECT_TRUE(IsOneLine(r.err)) << r.err;
        EXPECT_FALSE(fs::exists(dir / "out.png"));
    }
}

// A picture of 10^12 pixels is refused before the sheet is read or the output opened.
TEST(CliRender, PictureTooLargeIsRefusedUpFrontWithItsSize) {
    // Last index 1022 means 1023 cells, at 1000 pixels each 1023000 a side. The sheet none.bmp is
    // never made, so a message about the size shows that this check came before the sheet was
    // opened.
    CTempDir dir;
    CMapFixture(1022, 1022).Write(dir / "big.map");
    const CliResult r = RunCli(
        {"render", "--chip", "1000x1000", dir / "big.map", dir / "none.bmp", dir / "out.png"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tessellor-cli: " + (dir / "out.png") +
                         ": image too large: 1023000 x 1023000 pixels (at most 4294967296 pixels "
                         "and 2147483647 a side)\n");
    EXPECT_FALSE(fs::exists(dir / "out.png"));
}

// 65536 x 65536 is exactly 4294967296 pixels and passes; one more column fails. 2^32 x 1 has the
// same pixel count but fails on its side. 1023 * 64 = 65472 squared stays below the limit, while
// 66495 x 65472 exceeds it.
TEST(CliRender, SizeLimitIsFourGigapixelsAndAnInt32ASide) {
    const struct {
        uint64_t w, h;
        bool allowed;
    } cases[] = {
        {65536, 65536, true},         {65537, 65536, false},         {uint64_t(1) << 32, 1, false},
        {2147483647, 2, true},        {2147483648, 1, false},        {1, 2147483648, false},
        {1023 * 64, 1023 * 64, true}, {1023 * 65, 1023 * 64, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenderSizeRefusal(c.w, c.h).empty(), c.allowed) << c.w << " x " << c.h;
}

TEST(CliRender, OutputThatCannotBeWrittenFails) {
    CTempDir dir;
    CMapFixture().Write(dir / "m.map");
    WriteSheet(dir / "chips.bmp", 32, 32);
    std::vector<std::string> targets = {dir / "missing/out.png"};
    const std::string full = dir / "full";
    // Where no device node can be made, the test still runs with the missing folder as its one
    // target.
    const bool haveFull = MakeScratchDevice(full, ScratchDevice::Full);
    if (haveFull) targets.push_back(full);
    for (const std::string& target : targets) {
        const CliResult r = RunCli({"render", dir / "m.map", dir / "chips.bmp", target});
        EXPECT_EQ(r.exitCode, 1) << target;
        EXPECT_THAT(r.err, HasSubstr(target));
    }
    // A rename over the path would have put a regular file in place of the device.
    if (haveFull) {
        EXPECT_TRUE(fs::is_character_file(full));
    }
}

}  // namespace
