// An image opened as a map: refused as always, and said to be an image, not a map of billions
// of columns; anything else with a header past the grid stays a map that is too large.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/doc/map_file.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text, size_t padTo = 64) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.resize(std::max(bytes.size(), padTo), 0);
    return bytes;
}

TEST(MapFileOfAnImage, IsRefusedAsAnImage) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        MapError error;
        std::string described;
    } cases[] = {
        {"Bmp", Bytes("BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 70), MapError::Image,
         "is a BMP image, not a map file"},
        {"Png", Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)), MapError::Image,
         "is a PNG image, not a map file"},
        {"PngSignatureCut", Bytes(std::string("\x89PNG\r\n\x1a\x0a", 7), 8), MapError::TooLarge,
         "map is too large: 1196314761 x 1706509, both must be below 1023"},
        {"BmpTooShortForAHeader", Bytes("BM\x46\0", 4), MapError::TooShort,
         "file is too short: 4 of 8 bytes"},
        {"WideMap", Bytes(std::string("\0\x04\0\0\0\0\0\0", 8)), MapError::TooLarge,
         "map is too large: 1024 x 0, both must be below 1023"},
    };
    for (const auto& c : cases) {
        const MapResult result = CheckMapBytes(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_EQ(DescribeMapError(result), c.described) << c.name;
    }
}

}  // namespace
