#include "core/journal/journal_file.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "core/journal/journal_folder.h"
#include "core/journal/journal_lock.h"
#include "journal_test_support.h"

namespace fs = std::filesystem;

namespace {

fs::perms Mode(const std::string& path) { return fs::status(path).permissions() & fs::perms::mask; }

std::string LockOf(const std::string& journalPath) {
    const fs::path p(journalPath);
    return (p.parent_path() / JournalLockName(p.filename().string())).string();
}

}  // namespace

class CJournalFileTest : public ::testing::Test {
protected:
    CDocTempDir dir;
};

// The journal appears whole and private, beside a lock held while its writer lives; each write
// is there to read at once; Remove and the end leave nothing behind.
TEST_F(CJournalFileTest, WritesWholeSnapshotsBesideAHeldLock) {
    const fs::path folder = dir.Path() / "state" / "tessellor";
    std::string path;
    {
        CJournalFile file(folder.string(), "journal-1-a.tjl");
        path = file.Path();
        CJournalState s = JournalTestState(16, 16);
        ASSERT_TRUE(file.Write(s)) << file.ErrorString();
        EXPECT_EQ(Mode(folder.string()), fs::perms::owner_all);
        EXPECT_EQ(Mode(path), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(LockedByOthers(LockOf(path)));
        for (uint16_t v = 1; v <= 3; ++v) {
            s.cells[v] = v;
            s.editTimeMs = v;
            ASSERT_TRUE(file.Write(s));
            EXPECT_TRUE(ReadJournalFile(path).state == s);
        }
        file.Remove();
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

// Whatever removed or replaced the journal, its lock or its folder while the editor ran, the
// next write puts the journal back under its name, locked.
TEST_F(CJournalFileTest, JournalTamperedWithIsWrittenAgain) {
    const std::string folder = (dir.Path() / "tessellor").string();
    const std::string path = folder + "/journal-1-b.tjl";
    const std::string lock = LockOf(path);
    const struct {
        const char* name;
        std::function<void()> tamper;
    } cases[] = {
        {"journal removed", [&] { fs::remove(path); }},
        {"journal replaced",
         [&] {
             WriteAll(path, {'T', 'E', 'S', 'S'});
         }},
        {"lock file removed", [&] { fs::remove(lock); }},
        {"lock file replaced",
         [&] {
             fs::remove(lock);
             WriteAll(lock, {});
         }},
        {"folder removed", [&] { fs::remove_all(folder); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CJournalFile file(folder, "journal-1-b.tjl");
        CJournalState s = JournalTestState(4, 4);
        ASSERT_TRUE(file.Write(s));
        c.tamper();
        s.cells[3] = 33;
        ASSERT_TRUE(file.Write(s)) << file.ErrorString();
        EXPECT_EQ(file.Path(), path);
        EXPECT_TRUE(ReadJournalFile(path).state == s);
        EXPECT_TRUE(LockedByOthers(lock));
        file.Remove();
    }
}

// Where another process took the lock's name, that process holds the journal as a dead
// editor's: it is left to it, and the work goes on under a fresh name.
TEST_F(CJournalFileTest, LockTakenByAnotherGoesOnUnderAFreshName) {
    const std::string folder = dir.Path().string();
    CJournalFile file(folder, "journal-1-c.tjl");
    const std::string first = file.Path();
    CJournalState s = JournalTestState(4, 4);
    ASSERT_TRUE(file.Write(s));
    fs::remove(LockOf(first));
    const CHeldLock other(LockOf(first));

    s.cells[0] = 9;
    ASSERT_TRUE(file.Write(s));
    EXPECT_NE(file.Path(), first);
    EXPECT_TRUE(IsJournalName(fs::path(file.Path()).filename().string()));
    EXPECT_TRUE(ReadJournalFile(file.Path()).state == s);
    EXPECT_EQ(ReadJournalFile(first).state.cells[0], 0);  // the other's, untouched
    file.Remove();
    EXPECT_TRUE(fs::exists(first));
}

// A folder that cannot be written makes the write fail with a reason and leaves no file.
TEST_F(CJournalFileTest, UnwritableFolderFailsWithAReason) {
    WriteAll(dir.File("plain"), {1});
    std::vector<std::string> folders{dir.File("plain"), dir.File("plain") + "/tessellor"};
    const fs::path readOnly = dir.Path() / "read-only";
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) folders.push_back(readOnly.string());  // root writes any folder
    for (const std::string& folder : folders) {
        CJournalFile file(folder, "journal-1-d.tjl");
        EXPECT_FALSE(file.Write(JournalTestState(2, 2))) << folder;
        EXPECT_FALSE(file.ErrorString().empty());
    }
    fs::permissions(readOnly, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(readOnly));
}

// A disk that fills up (here a file size limit) keeps the last state written, and the journal
// carries on once there is room again. Run in a child, since the limit is the process's.
TEST_F(CJournalFileTest, FullDiskKeepsTheLastStateWritten) {
    const std::string folder = dir.Path().string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        CJournalFile file(folder, "journal-1-e.tjl");
        CJournalState s = JournalTestState(100, 100);
        if (!file.Write(s)) ::_exit(10);
        const CJournalState written = s;
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(11);
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = 3000;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(11);
        s.cells[5] = 5;
        if (file.Write(s)) ::_exit(12);  // the limit never bit
        if (!(ReadJournalFile(file.Path()).state == written)) ::_exit(13);
        limit.rlim_cur = unlimited;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(11);
        if (!file.Write(s) || !(ReadJournalFile(file.Path()).state == s)) ::_exit(14);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(JournalFolder, FollowsTheBaseDirectoryConvention) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/x/state", "/home/u", "/x/state/tessellor"},
        {nullptr, "/home/u", "/home/u/.local/state/tessellor"},
        {"", "/home/u", "/home/u/.local/state/tessellor"},
        {"relative/state", "/home/u", "/home/u/.local/state/tessellor"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(JournalFolder(c.xdg, c.home), c.folder);
    EXPECT_TRUE(IsJournalName(NewJournalName()));
    EXPECT_NE(NewJournalName(), NewJournalName());
    for (const char* other : {"journal-.tjl", "journal-1-a.tjl.tmp", "journal-1-a.tjl.unreadable",
                              "journal-1-a.lock", ".tessellor-1.tmp", "a.map"})
        EXPECT_FALSE(IsJournalName(other)) << other;
}

// Without HOME the home folder is the password entry's, as a login shell would set it.
TEST(JournalFolder, HomeComesFromThePasswordEntryWithoutHome) {
    const passwd* entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(UserHomeFolder(nullptr), entry->pw_dir);
    EXPECT_EQ(UserHomeFolder(""), entry->pw_dir);
    EXPECT_EQ(UserHomeFolder("/home/elsewhere"), "/home/elsewhere");
}

// The user's own folder is made private whatever its mode; another user's is refused as it is.
TEST_F(CJournalFileTest, FolderIsMadePrivateOrRefused) {
    const struct {
        const char* name;
        fs::perms mode;
        bool otherOwner;
        FolderSafety safety;
        fs::perms after;
    } cases[] = {
        {"open to all", fs::perms::all, false, FolderSafety::Safe, fs::perms::owner_all},
        {"readable by all", fs::perms(0755), false, FolderSafety::Safe, fs::perms::owner_all},
        {"private", fs::perms::owner_all, false, FolderSafety::Safe, fs::perms::owner_all},
        {"another user's", fs::perms::owner_all, true, FolderSafety::Unsafe, fs::perms::owner_all},
        {"another user's, open", fs::perms::all, true, FolderSafety::Unsafe, fs::perms::all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = dir.File(c.name);
        fs::create_directory(folder);
        fs::permissions(folder, c.mode);
        if (c.otherOwner && ::chown(folder.c_str(), 65534, 65534) != 0) {
            std::cout << "cannot give a folder away; skipped: " << c.name << "\n";
            continue;
        }
        EXPECT_EQ(SecureJournalFolder(folder), c.safety);
        EXPECT_EQ(Mode(folder), c.after);
        EXPECT_EQ(MakeJournalFolder(folder), c.safety == FolderSafety::Safe);
    }
    WriteAll(dir.File("plain"), {1});
    EXPECT_EQ(SecureJournalFolder(dir.File("plain")), FolderSafety::Missing);
    EXPECT_EQ(SecureJournalFolder(dir.File("none")), FolderSafety::Missing);
}
