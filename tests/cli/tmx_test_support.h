#pragma once

// Shared helpers of the TMX, JSON and CSV tests: temporary folders, .map and .bmp files
// made on the spot, and runs of the real tessellor-cli.
#include <sys/wait.h>

#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "cli/cli_run_support.h"

namespace tmxtest {

namespace fs = std::filesystem;

inline fs::path FixturePath(const std::string& name) {
    return fs::path(TESSELLOR_TEST_SOURCE_DIR) / "cli" / "fixtures" / "tmx" / name;
}

using clitest::CliResult;
using clitest::CTempDir;
using clitest::ReadFile;
using clitest::RunCli;
using clitest::WriteFile;

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// The bytes of a .map: W, H, then the cells column by column, all little-endian.
inline std::vector<uint8_t> MapBytes(uint32_t w, uint32_t h,
                                     const std::function<uint16_t(uint32_t, uint32_t)>& cell) {
    std::vector<uint8_t> bytes;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
    };
    put(w, 4);
    put(h, 4);
    for (uint32_t x = 0; x <= w; ++x)
        for (uint32_t y = 0; y <= h; ++y) put(cell(x, y), 2);
    return bytes;
}

inline void WriteMap(const std::string& path, uint32_t w, uint32_t h,
                     const std::function<uint16_t(uint32_t, uint32_t)>& cell) {
    const auto bytes = MapBytes(w, h, cell);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Every hand-written import fixture holds the 3 x 2 layer 1,2,0 / 5,0,3 relative to its
// first id: these are its .map bytes.
inline const std::vector<uint8_t>& FixtureMapBytes() {
    static const auto bytes = MapBytes(2, 1, [](uint32_t x, uint32_t y) {
        static const uint16_t CELLS[2][3] = {{0, 1, 0}, {4, 0, 2}};
        return CELLS[y][x];
    });
    return bytes;
}

inline void WriteBmp(const std::string& path, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xff336699);
    image.save(QString::fromStdString(path), "BMP");
}

}  // namespace tmxtest
