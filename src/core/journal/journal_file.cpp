#include "core/journal/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/doc/atomic_file.h"
#include "core/doc/temp_file.h"
#include "core/journal/journal_folder.h"
#include "core/journal/journal_format.h"

CJournalFile::CJournalFile(std::string folder, std::string name) : m_folder(std::move(folder)) {
    Rename(name);
}

CJournalFile::CJournalFile(std::string folder, std::string name, CJournalLock lock)
    : m_folder(std::move(folder)), m_lock(std::move(lock)), m_onDisk(m_lock.Held()) {
    Rename(name);
}

CJournalFile::~CJournalFile() {
    // Without a journal the lock file would only be left for a later start to clear.
    if (!m_onDisk) m_lock.RemoveFile();
}

void CJournalFile::Rename(const std::string& name) {
    m_name = name;
    m_path = (std::filesystem::path(m_folder) / m_name).string();
}

bool CJournalFile::Fail() {
    m_error = std::strerror(errno ? errno : EIO);
    return false;
}

// Takes the lock again when its file was removed or replaced (a tidy-up of the folder).
bool CJournalFile::ReclaimLock() {
    if (m_lock.StillNamed()) return true;
    m_lock = CJournalLock();
    return m_lock.Take(m_folder, m_name);
}

// Makes sure this editor holds the lock of the name it writes: where another process holds
// it now, that process has taken the journal as a dead editor's, so this one goes on under a
// fresh name.
bool CJournalFile::KeepLock() {
    if (ReclaimLock()) return true;
    if (errno != EWOULDBLOCK) return Fail();
    Rename(NewJournalName());
    m_onDisk = false;
    return m_lock.Take(m_folder, m_name) || Fail();
}

bool CJournalFile::Write(const CJournalState& state) {
    m_buffer.clear();
    EncodeJournal(state, m_buffer);
    errno = 0;
    // The folder is made with the first journal, so an editor that never edits makes nothing.
    if (!MakeJournalFolder(m_folder) || !KeepLock()) return Fail();
    CAtomicFile file(m_path);
    if (!file.Write(m_buffer.data(), m_buffer.size()) || !file.Commit()) {
        m_error = file.ErrorString();
        return false;
    }
    m_onDisk = true;
    // A new file takes the umask's mode; a journal is for the user's eyes only.
    ::chmod(m_path.c_str(), 0600);
    return true;
}

void CJournalFile::Remove() {
    if (!m_lock.Held() || !ReclaimLock()) return;
    ::unlink(m_path.c_str());
    m_onDisk = false;
    const int folder = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    SyncFolder(folder);
    ::close(folder);
}
