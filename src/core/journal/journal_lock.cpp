/*
 * Holds an flock on a file beside the journal, which the kernel lets go when the editor ends,
 * however it ends. Take opens, locks and then checks that the name still leads to the locked file;
 * StillNamed repeats that check later, and RemoveFile relies on it before it unlinks. The open
 * descriptor stands for the lock, and -1 means none is held.
 */
#include "core/journal/journal_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

namespace {

constexpr char JOURNAL_SUFFIX[] = ".tjl";
constexpr char LOCK_SUFFIX[] = ".lock";
// A lock file removed between our open and our lock (a start-up clearing stale locks) is made
// again; more than a few such races in a row mean something else is at work.
constexpr int TAKE_ATTEMPTS = 4;

bool SameFile(int fd, const std::string& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

std::string JournalLockName(const std::string& journalName) {
    const std::string suffix = JOURNAL_SUFFIX;
    std::string base = journalName;
    if (base.size() >= suffix.size() &&
        base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0)
        base.resize(base.size() - suffix.size());
    return base + LOCK_SUFFIX;
}

CJournalLock::~CJournalLock() { Close(); }

CJournalLock::CJournalLock(CJournalLock&& other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::exchange(other.m_fd, -1)) {}

CJournalLock& CJournalLock::operator=(CJournalLock&& other) noexcept {
    if (this != &other) {
        Close();
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void CJournalLock::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool CJournalLock::Take(const std::string& folder, const std::string& journalName) {
    Close();
    m_path = (std::filesystem::path(folder) / JournalLockName(journalName)).string();
    for (int attempt = 0; attempt < TAKE_ATTEMPTS; ++attempt) {
        // O_CLOEXEC matters: a child program that inherited the descriptor could keep the lock
        // after the editor ended.
        const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // close may change errno, by which CJournalFile tells a held lock from other failures.
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        // A lock on a file no longer under the name guards nothing, since another process can make
        // and lock a new one there.
        if (SameFile(fd, m_path)) {
            m_fd = fd;
            return true;
        }
        ::close(fd);
    }
    errno = EWOULDBLOCK;
    return false;
}

bool CJournalLock::StillNamed() const { return m_fd >= 0 && SameFile(m_fd, m_path); }

void CJournalLock::RemoveFile() {
    // Unlinked before the lock goes: afterwards the name could be another process's lock.
    if (StillNamed()) ::unlink(m_path.c_str());
    Close();
}
