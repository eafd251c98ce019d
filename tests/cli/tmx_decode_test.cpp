// The layer data decoders on their own: the spellings that editors write, and the damage
// that only shows byte by byte.
#include <gtest/gtest.h>

#include "cli/tmx/tile_data_decoder.h"

namespace {

// One text and the ids it must decode to. The same table drives both outcomes, so a row whose
// correct result is an empty list cannot be expressed here.
struct CsvCase {
    const char* name;
    const char* text;
    std::vector<uint32_t> gids;  // empty: refused
};

class CCsvDecoding : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CCsvDecoding, ReadsOrRefuses) {
    const CsvCase& c = GetParam();
    // The decoder is told the cell count. Refused rows ask for 3: "1,,2" and "1,-2,3" do have
    // three comma-separated fields, so the content of a field, not a wrong count, has to cause the
    // refusal.
    const size_t count = c.gids.empty() ? 3 : c.gids.size();
    const DecodedTiles tiles = DecodeCsvTiles(c.text, count);
    if (c.gids.empty()) {
        EXPECT_FALSE(tiles.ok());
    } else {
        ASSERT_TRUE(tiles.ok()) << tiles.error;
        EXPECT_EQ(tiles.gids, c.gids);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CCsvDecoding,
    ::testing::Values(CsvCase{"RowsOnLines", "\n1,2,\n3\n", {1, 2, 3}},
                      CsvCase{"WindowsLineEnds", "\r\n1,2,\r\n3\r\n", {1, 2, 3}},
                      CsvCase{"SpacesAndTrailingComma", " 1 , 2 ,3, ", {1, 2, 3}},
                      CsvCase{"Largest32BitId", "4294967295,0,0", {4294967295u, 0, 0}},
                      CsvCase{"IdOver32Bits", "4294967296,0,0", {}},
                      CsvCase{"EmptyField", "1,,2", {}}, CsvCase{"Negative", "1,-2,3", {}},
                      CsvCase{"SignedPlus", "1,+2,3", {}},
                      CsvCase{"SemicolonSeparated", "1;2;3", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Base64Decoding, ToleratesWhitespaceInsideThePayload) {
    // 1, 2 as little-endian uint32, broken over lines as editors indent it.
    const DecodedTiles tiles = DecodeBase64Tiles("\n   AQAAAA\n   IAAAA=\n  ", "", 2);
    ASSERT_TRUE(tiles.ok()) << tiles.error;
    EXPECT_EQ(tiles.gids, (std::vector<uint32_t>{1, 2}));
}

TEST(Base64Decoding, ReadsIdsLittleEndian) {
    // Four different byte values expose any wrong order: the first byte is the lowest, giving
    // 0x04030201.
    const DecodedTiles tiles = DecodeBase64Tiles("AQIDBA==", "", 1);  // bytes 01 02 03 04
    ASSERT_TRUE(tiles.ok()) << tiles.error;
    EXPECT_EQ(tiles.gids, (std::vector<uint32_t>{0x04030201u}));
}

TEST(Base64Decoding, RefusesAPartialId) {
    const DecodedTiles tiles = DecodeBase64Tiles("AQIDBAU=", "", 1);  // 5 bytes
    EXPECT_FALSE(tiles.ok());
    // Four of the five bytes would satisfy the requested count of 1, so the message is checked
    // too: the refusal must come from the leftover byte.
    EXPECT_NE(tiles.error.find("not a whole number"), std::string::npos) << tiles.error;
}

}  // namespace
