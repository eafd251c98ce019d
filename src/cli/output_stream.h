#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

class CAtomicFile;

// An output file of a command. A regular file (or a new one) is written under a temporary
// name and renamed on Commit, so a failed command leaves no partial file. Anything else that
// already exists at the path (a device, a pipe, a link such as /dev/stdout) is written in
// place: renaming over it would replace the node itself.
class COutputStream {
public:
    explicit COutputStream(const std::string& path);
    ~COutputStream();
    COutputStream(const COutputStream&) = delete;
    COutputStream& operator=(const COutputStream&) = delete;

    bool IsOpen() const;
    bool Write(const void* data, size_t size);
    // True when every byte reached the output.
    bool Commit();
    // The operating system's reason for the first failure.
    std::string ErrorString() const;

private:
    std::unique_ptr<CAtomicFile> m_atomic;
    std::FILE* m_direct = nullptr;
    std::string m_error;
};
