/*
 * Gives file tests a scratch folder and whole-file byte helpers. The folder is made by the
 * constructor and deleted by the destructor, so a path from File is usable only while the object
 * lives. ReadAll returns an empty vector for a file it cannot open, the same as for an empty one.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder per test, removed afterwards, so file tests never see each other's files.
class CDocTempDir {
public:
    CDocTempDir() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name holds a '/', which would leave a parent folder behind.
        std::string name = info ? info->name() : "test";
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test programs running side by side apart, and the counter separates
        // several folders made within one test.
        m_path = std::filesystem::temp_directory_path() /
                 ("tessellor-" + name + "-" + std::to_string(::getpid()) + "-" +
                  std::to_string(counter++));
        // Process ids get reused, so a killed run may have left a folder of this name.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~CDocTempDir() {
        std::error_code ec;
        // The overload taking ec does not throw on a file error, which would end the program from
        // a destructor.
        std::filesystem::remove_all(m_path, ec);
    }

    std::string File(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

    // Lists direct entries only, subfolders included, in no fixed order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

inline void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
