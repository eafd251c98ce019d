// export-tmx then import-tmx, and export-json then import-json, must give back the very
// same .map bytes.
#include <gtest/gtest.h>

#include "tmx_test_support.h"

using namespace tmxtest;

namespace {

struct RoundTrip {
    const char* name;
    uint32_t w, h;
    int bmpWidth, bmpHeight;
    const char* chip;  // --chip value, or null for the default 16x16
    std::function<uint16_t(uint32_t, uint32_t)> cell;
};

class CTiledRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CTiledRoundTrip, GivesBackTheSameMapBytes) {
    const RoundTrip& c = GetParam();
    CTempDir dir;
    WriteMap(dir / "in.map", c.w, c.h, c.cell);
    WriteBmp(dir / "chips.bmp", c.bmpWidth, c.bmpHeight);
    for (const char* format : {"tmx", "json"}) {
        const std::string tiled = dir / (std::string("out.") + format);
        std::vector<std::string> args = {std::string("export-") + format, dir / "in.map",
                                         dir / "chips.bmp", tiled};
        if (c.chip) args.insert(args.end(), {"--chip", c.chip});
        const CliResult exported = RunCli(args);
        ASSERT_EQ(exported.exitCode, 0) << format << ": " << exported.err;
        const CliResult imported =
            RunCli({std::string("import-") + format, tiled, dir / "back.map"});
        ASSERT_EQ(imported.exitCode, 0) << format << ": " << imported.err;
        EXPECT_EQ(ReadBytes(dir / "back.map"), ReadBytes(dir / "in.map")) << format;
    }
}

// 64 x 48 with 16 x 16 chips holds 4 x 3 = 12 chips, so 11 is the largest index; the
// extra pixels of 70 x 50 hold no chip.
INSTANTIATE_TEST_SUITE_P(
    Maps, CTiledRoundTrip,
    ::testing::Values(
        RoundTrip{"WiderThanTall", 5, 2, 64, 48, nullptr,
                  [](uint32_t x, uint32_t y) { return uint16_t((x * 3 + y) % 12); }},
        RoundTrip{"TallerThanWide", 1, 6, 70, 50, nullptr,
                  [](uint32_t x, uint32_t y) { return uint16_t((x + y * 5) % 12); }},
        RoundTrip{"ChipZeroEverywhere", 3, 3, 64, 48, nullptr,
                  [](uint32_t, uint32_t) { return uint16_t(0); }},
        RoundTrip{"LargestChipAtTheCorners", 4, 3, 64, 48, nullptr,
                  [](uint32_t x, uint32_t y) {
                      return uint16_t((x == 0 || x == 4) && (y == 0 || y == 3) ? 11 : 1);
                  }},
        RoundTrip{"SingleCell", 0, 0, 16, 16, nullptr,
                  [](uint32_t, uint32_t) { return uint16_t(0); }},
        // 1 x 1 chips of a 256 x 256 bitmap: 65536 chips, so index 65535 is tile id 65536.
        RoundTrip{"ChipIndex65535", 2, 1, 256, 256, "1x1",
                  [](uint32_t x, uint32_t y) { return uint16_t(x == 2 && y == 1 ? 65535 : x); }},
        RoundTrip{"LargestMapWidth", 1022, 1, 64, 48, nullptr,
                  [](uint32_t x, uint32_t y) { return uint16_t((x ^ y) % 12); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
