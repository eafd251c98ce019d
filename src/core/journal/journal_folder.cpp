/*
 * Chooses the folder for this user's journals, makes it private and names the files in it.
 * MakeJournalFolder creates the path from the top down, has SecureJournalFolder judge the result,
 * and turns that verdict into errno for the journal's writer. New names and the test for them
 * share one prefix and suffix.
 */
#include "core/journal/journal_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

namespace {

constexpr char PREFIX[] = "journal-";
constexpr char SUFFIX[] = ".tjl";

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Parents come first by recursion, which ends at a folder that exists or at the root, its own
// parent. EEXIST passes because another editor may have made the folder meanwhile; a plain file of
// that name passes too and is caught by SecureJournalFolder.
bool MakeFolders(const std::string& folder) {
    const std::filesystem::path path(folder);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    if (path.has_parent_path() && path.parent_path() != path &&
        !MakeFolders(path.parent_path().string()))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string JournalFolder(const char* xdgStateHome, const char* home) {
    // The convention ignores a relative XDG_STATE_HOME.
    if (xdgStateHome && xdgStateHome[0] == '/')
        return (std::filesystem::path(xdgStateHome) / "tessellor").string();
    if (home && home[0] != '\0')
        return (std::filesystem::path(home) / ".local" / "state" / "tessellor").string();
    return std::string();
}

std::string UserHomeFolder(const char* home) {
    if (home && home[0] != '\0') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return std::string();
    return found->pw_dir;
}

FolderSafety SecureJournalFolder(const std::string& folder) {
    struct stat st {};
    if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return FolderSafety::Missing;
    if (st.st_uid != ::geteuid()) return FolderSafety::Unsafe;
    // A folder whose mode chmod cannot change is still accepted when others cannot write to it:
    // 0750 passes, 0770 does not.
    if ((st.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0) return FolderSafety::Safe;
    return (st.st_mode & 022) == 0 ? FolderSafety::Safe : FolderSafety::Unsafe;
}

bool MakeJournalFolder(const std::string& folder) {
    if (folder.empty() || !MakeFolders(folder)) return false;
    switch (SecureJournalFolder(folder)) {
        case FolderSafety::Safe:
            return true;
        case FolderSafety::Unsafe:
            errno = EPERM;
            return false;
        case FolderSafety::Missing:
            errno = ENOTDIR;
            return false;
    }
    return false;
}

std::string NewJournalName() {
    // The GUI thread names the first journal, the writer's thread a fresh one.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    char name[64];
    std::snprintf(name, sizeof name, "%s%ld-%016llx%s", PREFIX, long(::getpid()),
                  static_cast<unsigned long long>(engine()), SUFFIX);
    return name;
}

bool IsJournalName(const std::string& name) {
    // Strictly longer, so the bare journal-.tjl, 12 characters with nothing between, is refused.
    return name.size() > sizeof PREFIX - 1 + sizeof SUFFIX - 1 && name.rfind(PREFIX, 0) == 0 &&
           EndsWith(name, SUFFIX);
}
