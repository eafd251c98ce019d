#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/journal/journal_lock.h"
#include "core/journal/journal_state.h"

// One editor's journal, written from one thread. Every Write puts a whole snapshot under the
// journal's name through the atomic writer, so the name holds the last state written (or the
// one before, while a write is on its way), whatever removed or replaced the file meanwhile.
// The journal's lock (journal_lock.h) is taken with the first write and held until this
// object goes, so other editors know its writer lives.
class CJournalFile {
public:
    CJournalFile(std::string folder, std::string name);
    // Takes a dead editor's journal, already locked, for this editor's own.
    CJournalFile(std::string folder, std::string name, CJournalLock lock);
    // Lets the lock go; a journal still on disk stays for the next start.
    ~CJournalFile();
    CJournalFile(const CJournalFile&) = delete;
    CJournalFile& operator=(const CJournalFile&) = delete;

    // Writes state and syncs it; true once it is on disk. On failure ErrorString gives the
    // system's reason and the name still holds the state written before.
    bool Write(const CJournalState& state);
    // Removes the journal, when its name is still this editor's.
    void Remove();

    // The name may change: where another process took the lock's name, the journal goes on
    // under a fresh one.
    const std::string& Path() const { return m_path; }
    const std::string& ErrorString() const { return m_error; }

private:
    bool KeepLock();
    bool ReclaimLock();
    bool Fail();  // records errno's reason
    void Rename(const std::string& name);

    std::string m_folder;
    std::string m_name;
    std::string m_path;
    CJournalLock m_lock;
    bool m_onDisk = false;          // a journal of ours may be under the name
    std::vector<uint8_t> m_buffer;  // reused for every write
    std::string m_error;
};
