#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/journal/journal_state.h"

// One editor's journal file, written from one thread. The file appears whole (header and a
// snapshot, synced) under its name, and this object keeps a lock on it for as long as it
// holds it, so other editors know its writer lives. Each Write adds the changes since the last
// one to the current region and syncs; when the region is full, a snapshot goes over the other
// region (see journal_format.h), so the file never grows past its two regions. A map that
// outgrows the regions gets a new file, again whole before it replaces the old one.
class CJournalFile {
public:
    CJournalFile(std::string folder, std::string name);
    ~CJournalFile();  // closes (and so unlocks) the file, leaving it in place
    CJournalFile(const CJournalFile&) = delete;
    CJournalFile& operator=(const CJournalFile&) = delete;

    // Records state; true once it is on disk. On failure ErrorString gives the system's reason
    // and the file still holds every earlier state it held.
    bool Write(const CJournalState& state);
    // Write, then trade: on success state holds the storage of the state written before, for
    // the caller to fill again, so a writer that goes on writing never copies or allocates.
    bool WriteAndTrade(CJournalState& state);
    // Removes the file, if this object made it.
    void Remove();

    const std::string& Path() const { return m_path; }
    const std::string& ErrorString() const { return m_error; }
    // The file's length in bytes, 0 while there is none.
    uint64_t Size() const { return m_size; }

private:
    bool Rewrite(const CJournalState& state);
    bool Append(const CJournalState& state);
    bool TurnOver(const CJournalState& state);
    bool WriteSynced(uint64_t offset);
    bool Fail();  // records the system's reason
    void Close();

    std::string m_folder;
    std::string m_name;
    std::string m_path;
    int m_fd = -1;
    uint64_t m_size = 0;
    uint32_t m_regionSize = 0;
    int m_region = 0;           // the region written to, 0 or 1
    uint64_t m_regionUsed = 0;  // its bytes taken by the current chain
    uint32_t m_generation = 0;
    // m_written is what the file now ends with; false when it may not be.
    bool m_inStep = false;
    CJournalState m_written;
    std::vector<uint8_t> m_buffer;  // reused for every record
    std::string m_error;
};
