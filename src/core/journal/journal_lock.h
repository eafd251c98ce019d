#pragma once

#include <string>

// What tells a live editor's journal from a dead one's: an flock held on NAME.lock beside the
// journal NAME.tjl for as long as its editor runs. The lock has a file of its own because every
// write of a journal puts a new file under the journal's name.
class CJournalLock {
public:
    CJournalLock() = default;
    ~CJournalLock();  // lets the lock go and leaves its file
    CJournalLock(CJournalLock&& other) noexcept;
    CJournalLock& operator=(CJournalLock&& other) noexcept;

    // Takes the lock of the journal journalName in folder without waiting, making its file
    // when there is none. False, with errno, when another process holds it (EWOULDBLOCK) or the
    // file cannot be opened.
    bool Take(const std::string& folder, const std::string& journalName);
    bool Held() const { return m_fd >= 0; }
    // Whether the lock's name still holds the file locked (nobody removed or replaced it).
    bool StillNamed() const;
    // Removes the lock's file while it is still ours, then lets the lock go.
    void RemoveFile();

private:
    void Close();

    std::string m_path;
    int m_fd = -1;
};

// journal-1-a.tjl's lock file: journal-1-a.lock.
std::string JournalLockName(const std::string& journalName);
