#include "core/journal/journal_orphans.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "core/journal/journal_folder.h"

namespace {

// A journal never comes near this; a longer file is not read whole.
constexpr size_t READ_LIMIT = 64u << 20;
constexpr char LOCK_SUFFIX[] = ".lock";

std::string PathIn(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// The journal at path, open and locked, when it is a regular file of this user that nobody
// else may write; -1 for anything else. Editors of the two-region journals held a lock on the
// journal itself, so a lock there still means a live editor.
int OpenJournal(const std::string& path) {
    // Non-blocking, so a FIFO planted under a journal's name cannot hold start-up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    struct stat named {};
    // A file replaced under its name between the open and the lock was a live editor's.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 022) != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::lstat(path.c_str(), &named) != 0 || named.st_ino != st.st_ino ||
        named.st_dev != st.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A lock file whose journal is gone was left by an editor killed after its work was safe.
void RemoveStaleLock(const std::string& folder, const std::string& lockName) {
    const std::string journal = lockName.substr(0, lockName.size() - (sizeof LOCK_SUFFIX - 1));
    CJournalLock lock;
    if (!lock.Take(folder, journal + ".tjl")) return;
    struct stat st {};
    if (::lstat(PathIn(folder, journal + ".tjl").c_str(), &st) != 0 && errno == ENOENT)
        lock.RemoveFile();
}

bool IsStaleLockName(const std::string& name, const std::vector<std::string>& names) {
    const std::string suffix = LOCK_SUFFIX;
    if (name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    const std::string journal = name.substr(0, name.size() - suffix.size()) + ".tjl";
    return IsJournalName(journal) && std::find(names.begin(), names.end(), journal) == names.end();
}

}  // namespace

COrphanJournal::COrphanJournal(std::string folder, std::string name, CJournalLock lock, int fd)
    : m_folder(std::move(folder)),
      m_name(std::move(name)),
      m_path(PathIn(m_folder, m_name)),
      m_lock(std::move(lock)),
      m_fd(fd) {}

COrphanJournal::COrphanJournal(COrphanJournal&& other) noexcept
    : m_folder(std::move(other.m_folder)),
      m_name(std::move(other.m_name)),
      m_path(std::move(other.m_path)),
      m_lock(std::move(other.m_lock)),
      m_fd(std::exchange(other.m_fd, -1)) {}

COrphanJournal& COrphanJournal::operator=(COrphanJournal&& other) noexcept {
    if (this != &other) {
        CloseFile();
        m_folder = std::move(other.m_folder);
        m_name = std::move(other.m_name);
        m_path = std::move(other.m_path);
        m_lock = std::move(other.m_lock);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

COrphanJournal::~COrphanJournal() { CloseFile(); }

void COrphanJournal::CloseFile() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

std::vector<uint8_t> COrphanJournal::Read() const {
    std::vector<uint8_t> bytes;
    if (m_fd < 0) return bytes;
    uint8_t chunk[65536];
    uint64_t offset = 0;
    while (bytes.size() < READ_LIMIT) {
        const ssize_t n = ::pread(m_fd, chunk, sizeof chunk, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
        offset += uint64_t(n);
    }
    return bytes;
}

void COrphanJournal::Remove() {
    if (!m_lock.Held()) return;
    ::unlink(m_path.c_str());
    m_lock.RemoveFile();
    CloseFile();
}

std::string COrphanJournal::MoveAside() {
    if (!m_lock.Held()) return std::string();
    std::string aside = m_path + ".unreadable";
    struct stat st {};
    // Nothing else renames this journal while we hold its lock, so a free name stays free.
    for (int n = 2; ::lstat(aside.c_str(), &st) == 0; ++n)
        aside = m_path + ".unreadable." + std::to_string(n);
    if (::rename(m_path.c_str(), aside.c_str()) != 0) return std::string();
    m_lock.RemoveFile();
    CloseFile();
    return aside;
}

CJournalLock COrphanJournal::TakeLock() {
    CloseFile();
    return std::move(m_lock);
}

std::vector<COrphanJournal> FindOrphanJournals(const std::string& folder) {
    std::vector<COrphanJournal> found;
    const std::vector<std::string> names = Names(folder);
    for (const std::string& name : names) {
        if (IsStaleLockName(name, names)) RemoveStaleLock(folder, name);
        if (!IsJournalName(name)) continue;
        CJournalLock lock;
        if (!lock.Take(folder, name)) continue;
        const int fd = OpenJournal(PathIn(folder, name));
        if (fd >= 0) found.emplace_back(folder, name, std::move(lock), fd);
    }
    return found;
}
