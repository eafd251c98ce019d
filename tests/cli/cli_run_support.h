#pragma once

// Runs of the real tessellor-cli and the small files they read, made on the spot.
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace clitest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with the object.
class CTempDir {
public:
    CTempDir() {
        std::random_device seed;
        m_path = fs::temp_directory_path() / ("tessellor-cli-" + std::to_string(seed()));
        fs::create_directories(m_path);
    }
    ~CTempDir() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    std::string Path() const { return m_path.string(); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A .map: W, H, then (W + 1) x (H + 1) cells column by column, all little-endian.
struct CMapFixture {
    uint32_t width = 16;
    uint32_t height = 16;
    std::vector<uint16_t> cells = std::vector<uint16_t>(17 * 17);

    CMapFixture() = default;
    CMapFixture(uint32_t w, uint32_t h) : width(w), height(h), cells(size_t(w + 1) * (h + 1)) {}
    uint16_t& At(uint32_t x, uint32_t y) { return cells[size_t(x) * (height + 1) + y]; }

    std::string Bytes() const {
        std::string bytes;
        auto put = [&](uint32_t v, int n) {
            for (int i = 0; i < n; ++i) bytes.push_back(char(uint8_t(v >> (8 * i))));
        };
        put(width, 4);
        put(height, 4);
        for (uint16_t c : cells) put(c, 2);
        return bytes;
    }
    void Write(const std::string& path) const { WriteFile(path, Bytes()); }
};

inline std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the tool with standard output sent to `stdoutPath`, or captured when that is empty.
inline CliResult RunCli(const std::vector<std::string>& args, const std::string& stdoutPath = "") {
    CTempDir dir;
    std::string command = Quote(std::string(TESSELLOR_BINARY_DIR) + "/tessellor-cli");
    for (const auto& a : args) command += " " + Quote(a);
    command +=
        " >" + Quote(stdoutPath.empty() ? dir / "out" : stdoutPath) + " 2>" + Quote(dir / "err");
    const int status = std::system(command.c_str());
    CliResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(dir / "out");
    r.err = ReadFile(dir / "err");
    return r;
}

// One line, ending in a newline, on stderr.
inline bool IsOneLine(const std::string& text) {
    return !text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1;
}

}  // namespace clitest
