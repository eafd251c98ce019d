#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/journal/journal_lock.h"

// The journal of an editor that is gone, held under its lock until this object goes.
class COrphanJournal {
public:
    COrphanJournal(std::string folder, std::string name, CJournalLock lock, int fd);
    COrphanJournal(COrphanJournal&& other) noexcept;
    COrphanJournal& operator=(COrphanJournal&& other) noexcept;
    ~COrphanJournal();  // lets the lock go and leaves the file

    const std::string& Folder() const { return m_folder; }
    const std::string& Name() const { return m_name; }
    const std::string& Path() const { return m_path; }
    // The file's bytes; empty when they could not be read.
    std::vector<uint8_t> Read() const;
    // Removes the journal and its lock file.
    void Remove();
    // Renames the journal to NAME.unreadable (or .unreadable.2, ...), so that it is kept but
    // never offered again; the new path, or empty when it could not be renamed.
    std::string MoveAside();
    // Hands the lock over, to a writer that takes this journal for its own.
    CJournalLock TakeLock();

private:
    void CloseFile();

    std::string m_folder;
    std::string m_name;
    std::string m_path;
    CJournalLock m_lock;
    int m_fd = -1;  // the journal, open for reading
};

// Reads the folder once and returns the journals whose lock could be taken, each still
// locked; those of running editors are not touched, nor files of another user or that others
// may write. Lock files left without a journal are removed. Empty when the folder is missing.
std::vector<COrphanJournal> FindOrphanJournals(const std::string& folder);
