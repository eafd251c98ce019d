/*
 * Finds the folder for journals, names new ones, and collects those whose editor is gone. A lock
 * tells the two apart: FindOrphanJournals filters the folder by name and tries an exclusive lock
 * on each match, which fails while a writer holds its own. Each file won this way becomes a
 * COrphanJournal, where the descriptor carries the lock. Reading uses that descriptor, not the
 * path, and closing it lets the lock go.
 */
#include "core/journal/journal_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <utility>

namespace {

constexpr char PREFIX[] = "journal-";
constexpr char SUFFIX[] = ".tjl";
// A journal never comes near this; a longer file is not read whole.
constexpr size_t READ_LIMIT = 64u << 20;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A journal file of a dead editor, opened and locked; -1 for anything else. A file replaced
// under its name between the open and the lock belongs to a live writer's compaction.
int OpenOrphan(const std::string& path) {
    // Non-blocking, so a FIFO planted under a journal's name cannot hold start-up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened {};
    struct stat named {};
    // The name is looked up again after the lock is held, since a rename could come in before it.
    // The device is compared too, as inode numbers are unique only within one file system.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::stat(path.c_str(), &named) != 0 ||
        named.st_ino != opened.st_ino || named.st_dev != opened.st_dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::string JournalFolder(const char* xdgStateHome, const char* home) {
    // The convention ignores a relative XDG_STATE_HOME.
    if (xdgStateHome && xdgStateHome[0] == '/')
        return (std::filesystem::path(xdgStateHome) / "tessellor").string();
    // An empty HOME counts as unset; it would otherwise give a path relative to the working
    // directory.
    if (home && home[0] != '\0')
        return (std::filesystem::path(home) / ".local" / "state" / "tessellor").string();
    return std::string();
}

// Recurses up to the nearest folder that exists, then makes the missing ones on the way back down.
// EEXIST passes because another editor may make the same folder between the check and mkdir.
bool MakeJournalFolder(const std::string& folder) {
    if (folder.empty()) return false;
    const std::filesystem::path path(folder);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    if (path.has_parent_path() && !MakeJournalFolder(path.parent_path().string())) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string NewJournalName() {
    static std::mt19937_64 engine{std::random_device{}()};
    // The longest name is 8 + 20 + 1 + 16 + 4 characters and a null, 50 bytes, so it is never cut.
    char name[64];
    std::snprintf(name, sizeof name, "%s%ld-%016llx%s", PREFIX, long(::getpid()),
                  static_cast<unsigned long long>(engine()), SUFFIX);
    return name;
}

bool IsJournalName(const std::string& name) {
    // Both sizeof values count the closing null, hence the two subtractions. The name must be
    // longer than 8 + 4 characters, so "journal-.tjl" is refused.
    return name.size() > sizeof PREFIX - 1 + sizeof SUFFIX - 1 && name.rfind(PREFIX, 0) == 0 &&
           EndsWith(name, SUFFIX);
}

COrphanJournal::COrphanJournal(COrphanJournal&& other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::exchange(other.m_fd, -1)) {}

COrphanJournal& COrphanJournal::operator=(COrphanJournal&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

COrphanJournal::~COrphanJournal() {
    if (m_fd >= 0) ::close(m_fd);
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

// Unlinks before closing, so the lock still covers the name while it is being removed. A second
// call does nothing.
void COrphanJournal::Remove() {
    if (m_fd < 0) return;
    ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}

std::vector<COrphanJournal> FindOrphanJournals(const std::string& folder) {
    std::vector<COrphanJournal> found;
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsJournalName(name)) continue;
        std::string path = (std::filesystem::path(folder) / name).string();
        const int fd = OpenOrphan(path);
        if (fd >= 0) found.emplace_back(std::move(path), fd);
    }
    ::closedir(dir);
    return found;
}
