#include "core/journal/journal_orphans.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/journal/journal_file.h"
#include "core/journal/journal_folder.h"
#include "journal_test_support.h"

namespace fs = std::filesystem;

class CJournalOrphansTest : public ::testing::Test {
protected:
    // A journal whose editor is gone: written, then its lock let go.
    std::string Dead(const std::string& name, uint16_t mark = 1) {
        CJournalFile file(folder, name);
        EXPECT_TRUE(file.Write(JournalTestState(1, 1, mark)));
        return file.Path();
    }

    CDocTempDir dir;
    std::string folder = dir.Path().string();
};

// Only journals whose writer is gone are found, and they stay locked while held; a running
// editor's journal (of either kind of lock) and other files are left alone.
TEST_F(CJournalOrphansTest, FindsOnlyTheJournalsOfDeadEditors) {
    EXPECT_TRUE(FindOrphanJournals((dir.Path() / "none").string()).empty());
    Dead("journal-3-dead.tjl");
    CJournalFile alive(folder, "journal-4-alive.tjl");
    ASSERT_TRUE(alive.Write(JournalTestState(1, 1)));
    // An editor of the two-region journals locked the journal itself.
    const std::string oldAlive = Dead("journal-5-old.tjl");
    fs::remove(dir.File("journal-5-old.lock"));
    const CHeldLock oldLock(oldAlive);
    WriteAll(dir.File("notes.txt"), {1, 2});
    ASSERT_EQ(::mkfifo(dir.File("journal-6-fifo.tjl").c_str(), 0600), 0);

    std::vector<COrphanJournal> found = FindOrphanJournals(folder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Name(), "journal-3-dead.tjl");
    const std::vector<uint8_t> bytes = found[0].Read();
    EXPECT_TRUE(ReadJournal(bytes.data(), bytes.size()).ok());
    // While one start-up holds it, another does not offer it too.
    EXPECT_TRUE(FindOrphanJournals(folder).empty());

    found[0].Remove();
    EXPECT_FALSE(fs::exists(dir.File("journal-3-dead.tjl")));
    EXPECT_FALSE(fs::exists(dir.File("journal-3-dead.lock")));
    EXPECT_TRUE(fs::exists(alive.Path()));
}

// A journal that others may write, or another user's, could have been planted: never offered.
TEST_F(CJournalOrphansTest, SkipsJournalsThatOthersCouldHavePlanted) {
    fs::permissions(Dead("journal-7-open.tjl"), fs::perms(0666));
    fs::permissions(Dead("journal-8-group.tjl"), fs::perms(0620));
    const std::string theirs = Dead("journal-9-theirs.tjl");
    const bool given = ::chown(theirs.c_str(), 65534, 65534) == 0;
    if (!given) fs::remove(theirs);
    Dead("journal-10-own.tjl");
    const std::vector<COrphanJournal> found = FindOrphanJournals(folder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Name(), "journal-10-own.tjl");
    if (!given) std::cout << "cannot give a file away; another user's journal not tried\n";
}

// An unreadable journal moved aside keeps its bytes under a name that is never offered; a
// lock file whose journal is gone is cleared by the next look.
TEST_F(CJournalOrphansTest, MovedAsideIsKeptAndNeverFoundAgain) {
    WriteAll(dir.File("journal-11-a.tjl"), {'T', 'E', 'S', 'S', 'J', 'R', 'N', 'L', 1});
    WriteAll(dir.File("journal-11-a.tjl.unreadable"), {7});  // an earlier one keeps its name
    WriteAll(dir.File("journal-12-gone.lock"), {});
    std::vector<COrphanJournal> found = FindOrphanJournals(folder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(fs::exists(dir.File("journal-12-gone.lock")));
    const std::string aside = found[0].MoveAside();
    EXPECT_EQ(aside, dir.File("journal-11-a.tjl.unreadable.2"));
    found.clear();
    EXPECT_EQ(ReadAll(aside).size(), 9u);
    EXPECT_EQ(ReadAll(dir.File("journal-11-a.tjl.unreadable")), std::vector<uint8_t>{7});
    EXPECT_TRUE(FindOrphanJournals(folder).empty());
    EXPECT_FALSE(fs::exists(dir.File("journal-11-a.lock")));
}

// A dead editor's journal taken over is written under its own name and removed with the work.
TEST_F(CJournalOrphansTest, TakenOverJournalIsTheNewEditorsOwn) {
    const std::string path = Dead("journal-13-a.tjl", 4);
    std::vector<COrphanJournal> found = FindOrphanJournals(folder);
    ASSERT_EQ(found.size(), 1u);
    CJournalFile own(folder, found[0].Name(), found[0].TakeLock());
    found.clear();
    EXPECT_TRUE(FindOrphanJournals(folder).empty());  // still locked
    ASSERT_TRUE(own.Write(JournalTestState(1, 1, 5)));
    EXPECT_EQ(own.Path(), path);
    EXPECT_EQ(ReadJournalFile(path).state.cells[0], 5);
    own.Remove();
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"journal-13-a.lock"});  // held while it lives
}
