#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/journal/journal_state.h"

// One editor's journal file, written from one thread. The file appears whole (header and a
// snapshot, synced) under its name, and this object keeps a lock on it for as long as it
// holds it, so other editors know its writer lives. Each Write appends the changes since the
// last one and syncs; once the file outgrows a few times the map's size it is written anew as
// one snapshot, again whole before it replaces the old one.
class CJournalFile {
public:
    CJournalFile(std::string folder, std::string name);
    ~CJournalFile();  // closes (and so unlocks) the file, leaving it in place
    CJournalFile(const CJournalFile&) = delete;
    CJournalFile& operator=(const CJournalFile&) = delete;

    // Records state; true once it is on disk. On failure ErrorString says why and the file
    // still holds every earlier state it held.
    bool Write(const CJournalState& state);
    // Removes the file, if this object made it.
    void Remove();

    const std::string& Path() const { return m_path; }
    const std::string& ErrorString() const { return m_error; }
    // The file's length in bytes, 0 while there is none.
    uint64_t Size() const { return m_size; }

private:
    bool Rewrite(const CJournalState& state);
    bool Append(const CJournalState& state);
    bool Fail(const char* what);
    void Close();

    std::string m_folder;
    std::string m_name;
    std::string m_path;
    int m_fd = -1;
    uint64_t m_size = 0;
    // The state the file now ends with; false when appending is not to be trusted.
    bool m_inStep = false;
    CJournalState m_written;
    std::vector<uint8_t> m_buffer;  // reused for every record
    std::string m_error;
};

// The length past which the journal of state is compacted into one snapshot.
uint64_t JournalCompactLimit(const CJournalState& state);
