#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where journals live, by the desktop's base-directory convention: $XDG_STATE_HOME/tessellor
// when that is an absolute path, else $HOME/.local/state/tessellor. Empty when neither is set.
std::string JournalFolder(const char* xdgStateHome, const char* home);

// Makes the folder (and its missing parents) readable only by the user; true when it exists.
bool MakeJournalFolder(const std::string& folder);

// A fresh file name for this process's journal: journal-PID-RANDOM.tjl.
std::string NewJournalName();

// Whether a file name is one of a journal's.
bool IsJournalName(const std::string& name);

// The journal of an editor that is gone, locked by us until it is closed or removed.
class COrphanJournal {
public:
    COrphanJournal() = default;
    COrphanJournal(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    COrphanJournal(COrphanJournal&& other) noexcept;
    COrphanJournal& operator=(COrphanJournal&& other) noexcept;
    ~COrphanJournal();  // lets the lock go and leaves the file

    const std::string& Path() const { return m_path; }
    // The file's bytes; empty when they could not be read.
    std::vector<uint8_t> Read() const;
    // Removes the file while it is still ours.
    void Remove();

private:
    std::string m_path;
    int m_fd = -1;
};

// Reads the folder once and returns the journals whose lock could be taken, each still
// locked; those of running editors are not touched. Empty when the folder is missing.
std::vector<COrphanJournal> FindOrphanJournals(const std::string& folder);
