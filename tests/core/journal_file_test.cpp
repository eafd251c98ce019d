#include "core/journal/journal_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/doc/tessellor_doc.h"
#include "core/journal/journal_folder.h"
#include "core/journal/journal_format.h"
#include "core/journal/journal_reader.h"
#include "core/journal/journal_writer.h"
#include "doc_temp_dir.h"

namespace fs = std::filesystem;

namespace {

CJournalState State(uint32_t w, uint32_t h) {
    CJournalState s;
    s.width = w;
    s.height = h;
    s.cells.assign((size_t(w) + 1) * (h + 1), 0);
    s.title = "無題";
    s.editTimeMs = 1;
    return s;
}

CJournalReadResult ReadBack(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadAll(path);
    return ReadJournal(bytes.data(), bytes.size());
}

// Whether someone else holds the lock on the file at path.
bool LockedByOthers(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

}  // namespace

class CJournalFileTest : public ::testing::Test {
protected:
    CDocTempDir dir;
};

// The file appears whole, private and locked; each write is there to read at once; Remove
// leaves nothing behind.
TEST_F(CJournalFileTest, WritesAppendAndRemoveLeavesNothing) {
    // The folder is made, private, with the first journal.
    const fs::path folder = dir.Path() / "state" / "tessellor";
    CJournalFile file(folder.string(), "journal-1-a.tjl");
    CJournalState s = State(16, 16);
    ASSERT_TRUE(file.Write(s)) << file.ErrorString();
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::mask, fs::perms::owner_all);
    EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "journal-1-a.tjl");
    EXPECT_EQ(fs::status(file.Path()).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(LockedByOthers(file.Path()));

    const uint64_t firstSize = file.Size();
    for (uint16_t v = 1; v <= 5; ++v) {
        s.cells[v] = v;
        s.editTimeMs = v;
        ASSERT_TRUE(file.Write(s));
        const CJournalReadResult read = ReadBack(file.Path());
        ASSERT_TRUE(read.ok());
        EXPECT_TRUE(read.state == s);
        EXPECT_EQ(read.records, size_t(v) + 1);  // appended, not rewritten
    }
    EXPECT_GT(file.Size(), firstSize);

    file.Remove();
    EXPECT_TRUE(fs::is_empty(folder));
}

// However many edits, the file stays within its two regions and reads back as the last; the
// regions take turns, each turn starting with a snapshot.
TEST_F(CJournalFileTest, LongEditingStaysWithinTwoRegions) {
    CJournalFile file(dir.Path().string(), "journal-1-b.tjl");
    CJournalState s = State(300, 300);
    const uint64_t limit = JOURNAL_HEADER_SIZE + 2 * uint64_t(JournalRegionSize(s));
    uint32_t generation = 1;
    int turns = 0;
    for (int edit = 0; edit < 60; ++edit) {
        for (size_t i = size_t(edit) * 1000; i < size_t(edit) * 1000 + 20000; ++i)
            s.cells[i % s.cells.size()] = uint16_t(edit + 1);
        s.editTimeMs = edit;
        ASSERT_TRUE(file.Write(s));
        EXPECT_LE(file.Size(), limit);
        const CJournalReadResult read = ReadBack(file.Path());
        ASSERT_TRUE(read.ok());
        if (read.generation != generation) {
            EXPECT_EQ(read.generation, generation + 1);
            EXPECT_EQ(read.records, 1u);
            generation = read.generation;
            ++turns;
        }
        EXPECT_TRUE(read.state == s);
    }
    EXPECT_GE(turns, 3);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"journal-1-b.tjl"});
    EXPECT_TRUE(LockedByOthers(file.Path()));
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
        CJournalFile file(folder, "journal-1-c.tjl");
        EXPECT_FALSE(file.Write(State(2, 2))) << folder;
        EXPECT_FALSE(file.ErrorString().empty());
    }
    fs::permissions(readOnly, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(readOnly));
}

// A disk that fills up in mid-append (here a file size limit) loses no earlier edit, and the
// journal carries on once there is room again. Run in a child, since the limit is the process's.
TEST_F(CJournalFileTest, FullDiskKeepsEveryEarlierEdit) {
    const std::string folder = dir.Path().string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        CJournalFile file(folder, "journal-1-d.tjl");
        CJournalState s = State(100, 100);
        if (!file.Write(s)) ::_exit(10);
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(11);
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = rlim_t(file.Size() + 3000);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(11);
        uint16_t v = 0;
        CJournalState lastGood = s;
        while (v < 1000) {
            ++v;
            for (size_t i = 0; i < 200; ++i) s.cells[(size_t(v) * 200 + i) % s.cells.size()] = v;
            if (!file.Write(s)) break;
            lastGood = s;
        }
        if (v == 1000) ::_exit(12);  // the limit never bit
        if (!(ReadBack(file.Path()).state == lastGood)) ::_exit(13);
        limit.rlim_cur = unlimited;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(11);
        s.cells[0] = 7;
        if (!file.Write(s) || !(ReadBack(file.Path()).state == s)) ::_exit(14);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Submit returns at once; the writer ends with the last state submitted, Discard removes it,
// and a writer gone leaves the journal unlocked for the next start.
TEST_F(CJournalFileTest, WriterJournalsTheLatestStateAndDiscards) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->SetTitle("a.map");
    std::string path;
    {
        CJournalWriter writer(dir.Path().string(), "journal-2-a.tjl", nullptr);
        path = writer.Path();
        for (uint16_t v = 1; v <= 50; ++v) {
            doc->SetCell(v % 17, v % 13, v);
            writer.Submit(*doc, "/c.bmp", v);
        }
        ASSERT_TRUE(writer.Flush());
        const CJournalReadResult read = ReadBack(path);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.state.editTimeMs, 50);
        EXPECT_EQ(read.state.cells[(50 % 17) * 17 + 50 % 13], 50);
        EXPECT_EQ(read.state.chipSheetPath, "/c.bmp");
        EXPECT_TRUE(LockedByOthers(path));

        writer.Discard();
        writer.Flush();
        EXPECT_FALSE(fs::exists(path));
        writer.Submit(*doc, "", 51);  // the next edit makes a fresh journal
    }
    // The destructor finished the pending write and let the lock go.
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(ReadBack(path).state.editTimeMs, 51);
    EXPECT_FALSE(LockedByOthers(path));
}

TEST_F(CJournalFileTest, WriterReportsFailures) {
    auto doc = std::make_unique<CTessellorDoc>();
    std::vector<std::string> reasons;
    {
        WriteAll(dir.File("plain"), {1});
        CJournalWriter writer(dir.File("plain") + "/tessellor", "journal-2-b.tjl",
                              [&reasons](const std::string& why) { reasons.push_back(why); });
        writer.Submit(*doc, "", 1);
        EXPECT_FALSE(writer.Flush());
    }
    ASSERT_EQ(reasons.size(), 1u);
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
    for (const char* other : {"journal-.tjl", "journal-1-a.tjl.tmp", ".tessellor-1.tmp", "a.map"})
        EXPECT_FALSE(IsJournalName(other)) << other;
}

// Only journals whose writer is gone are found, and they stay locked while held; a running
// editor's journal and other files are left alone.
TEST_F(CJournalFileTest, FindsOnlyTheJournalsOfDeadEditors) {
    const std::string folder = dir.Path().string();
    EXPECT_TRUE(FindOrphanJournals((dir.Path() / "none").string()).empty());
    {
        CJournalFile dead(folder, "journal-3-dead.tjl");
        ASSERT_TRUE(dead.Write(State(1, 1)));
    }
    CJournalFile alive(folder, "journal-4-alive.tjl");
    ASSERT_TRUE(alive.Write(State(1, 1)));
    WriteAll(dir.File("notes.txt"), {1, 2});
    ASSERT_EQ(::mkfifo(dir.File("journal-5-fifo.tjl").c_str(), 0600), 0);

    std::vector<COrphanJournal> found = FindOrphanJournals(folder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(fs::path(found[0].Path()).filename(), "journal-3-dead.tjl");
    EXPECT_TRUE(ReadJournal(found[0].Read().data(), found[0].Read().size()).ok());
    // While one start-up holds it, another does not offer it too.
    EXPECT_TRUE(FindOrphanJournals(folder).empty());

    found[0].Remove();
    EXPECT_FALSE(fs::exists(dir.File("journal-3-dead.tjl")));
    EXPECT_TRUE(fs::exists(alive.Path()));
}
