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

namespace tmxtest {

namespace fs = std::filesystem;

inline fs::path FixturePath(const std::string& name) {
    return fs::path(TESSELLOR_TEST_SOURCE_DIR) / "cli" / "fixtures" / "tmx" / name;
}

// A fresh folder under the system's temporary folder, removed with the object.
class CScratchDir {
public:
    CScratchDir() {
        std::random_device seed;
        m_path = fs::temp_directory_path() / ("tessellor-tmx-" + std::to_string(seed()));
        fs::create_directories(m_path);
    }
    ~CScratchDir() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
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

inline void WriteBmp(const std::string& path, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xff336699);
    image.save(QString::fromStdString(path), "BMP");
}

inline std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct CliRun {
    int exitCode = -1;
    std::string err;
};

// Runs tessellor-cli with the arguments; stderr is kept, stdout dropped.
inline CliRun RunCli(const std::vector<std::string>& args) {
    CScratchDir dir;
    std::string command = Quote(std::string(TESSELLOR_BINARY_DIR) + "/tessellor-cli");
    for (const auto& a : args) command += " " + Quote(a);
    command += " >/dev/null 2>" + Quote(dir / "err");
    const int status = std::system(command.c_str());
    CliRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadText(dir / "err");
    return run;
}

}  // namespace tmxtest
