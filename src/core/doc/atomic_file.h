#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Writes a file under a temporary name beside the target and renames it over the target on
// Commit, so the target is either the old file or the whole new one. Dropping the object
// without a successful Commit removes the temporary file.
class CAtomicFile {
public:
    explicit CAtomicFile(const std::string& target);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // False once anything has failed; later writes are dropped.
    bool IsOpen() const { return m_file != nullptr; }
    bool Write(const void* data, size_t size);
    // Flushes, syncs, closes and renames; true when the target now holds every byte.
    bool Commit();

    // The operating system's reason for the first failure.
    const std::string& ErrorString() const { return m_error; }

private:
    void Fail();
    void Discard();

    std::string m_target;
    std::string m_temp;
    std::FILE* m_file = nullptr;
    std::string m_error;
};
