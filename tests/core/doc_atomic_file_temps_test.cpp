// What a write leaves in its target's folder: nothing while it writes, nothing after, and the
// leftovers of killed writers removed by the next write of the same target, never a live one's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/doc/atomic_file.h"
#include "core/doc/temp_file.h"
#include "core/doc/temp_name.h"
#include "doc_temp_dir.h"

namespace fs = std::filesystem;

namespace {

bool WriteWhole(const std::string& path, const std::string& text) {
    CAtomicFile out(path);
    return out.Write(text.data(), text.size()) && out.Commit();
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended and been reaped, so nothing runs under it.
long DeadPid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return long(child);
}

bool FolderHasUnnamedFiles(const fs::path& folder) {
#ifdef O_TMPFILE
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0) return false;
    close(fd);
    return true;
#else
    (void)folder;
    return false;
#endif
}

}  // namespace

class CDocAtomicFileTemps : public ::testing::Test {
protected:
    CDocTempDir dir;
};

// A writer killed before Commit must leave nothing, so nothing may have a name meanwhile.
TEST_F(CDocAtomicFileTemps, NothingIsNamedWhileTheBytesAreWritten) {
    if (!FolderHasUnnamedFiles(dir.Path())) GTEST_SKIP() << "no unnamed files on this system";
    const std::string path = dir.File("a.map");
    WriteAll(path, {'o', 'l', 'd'});
    CAtomicFile out(path);
    ASSERT_TRUE(out.Write(std::string(1 << 20, 'n').data(), 1 << 20));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.map"});
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.map"});
    EXPECT_EQ(ReadAll(path).size(), size_t(1 << 20));
}

// 255 bytes is the longest name Linux file systems take; the temporary must not need more.
TEST_F(CDocAtomicFileTemps, NameAsLongAsTheFileSystemAllowsIsWrittenAndReplaced) {
    const std::string name(255, 'm');
    const std::string path = dir.File(name);
    ASSERT_TRUE(WriteWhole(path, "first"));
    ASSERT_TRUE(WriteWhole(path, "second"));
    EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
    EXPECT_LT(TempNameFor(name, 4194304, 0xffffffffu).size(), 64u);
}

// Each leftover stands beside the target before the write; only those whose writer is proven
// gone may go. A free lock is that proof even when a process of the same id runs: ids come round
// again, after a reboot at once.
TEST_F(CDocAtomicFileTemps, NextWriteRemovesOnlyTheTemporariesOfDeadWriters) {
    const std::string target = "level.map";
    const long dead = DeadPid();
    const std::string deadOne = TempNameFor(target, dead, 1);
    const std::string otherTarget = TempNameFor("other.map", dead, 2);
    const std::string lockedByALiveWriter = TempNameFor(target, dead, 3);  // another pid space
    const std::string reusedPid = TempNameFor(target, long(getpid()), 4);
    const std::string deadFolder = TempNameFor(target, dead, 5);
    const std::string oldStyle = target + ".tmp-123-0-0";
    for (const std::string& name : {deadOne, otherTarget, lockedByALiveWriter, reusedPid, oldStyle})
        WriteAll(dir.File(name), {'x'});
    fs::create_directory(dir.File(deadFolder));
    const int lock = open(dir.File(lockedByALiveWriter).c_str(), O_RDONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);

    ASSERT_TRUE(WriteWhole(dir.File(target), "new"));
    close(lock);
    EXPECT_EQ(Sorted(dir.Names()),
              Sorted({target, otherTarget, lockedByALiveWriter, deadFolder, oldStyle}));
}

// The instant between naming and renaming: a second writer of the same target must leave the
// first one's temporary alone, and the first still commits.
TEST_F(CDocAtomicFileTemps, LiveWritersNamedTemporarySurvivesASecondWrite) {
    const std::string target = dir.File("shared.map");
    const int folder = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    TempFile first = OpenTempFile(folder, "shared.map");
    ASSERT_GE(first.fd, 0);
    ASSERT_TRUE(NameTempFile(first, folder, "shared.map"));
    close(folder);
    ASSERT_EQ(write(first.fd, "one", 3), 3);

    ASSERT_TRUE(WriteWhole(target, "two"));
    const std::string firstPath = dir.File(first.name);
    EXPECT_TRUE(fs::exists(firstPath));
    close(first.fd);
    fs::rename(firstPath, target);
    EXPECT_EQ(ReadAll(target), (std::vector<uint8_t>{'o', 'n', 'e'}));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"shared.map"});
}

// Two writers of one target through the writer itself: the second runs in full while the first
// stands between closing its temporary and renaming it, and both must commit.
TEST_F(CDocAtomicFileTemps, SecondWriterAtTheFirstsRenameLeavesItsTemporaryAlone) {
    const std::string target = dir.File("shared.map");
    bool secondOk = false;
    bool inside = false;
    CAtomicFile::SetRenameHookForTests([&] {
        if (inside) return;
        inside = true;
        secondOk = WriteWhole(target, "two");
        inside = false;
    });
    CAtomicFile first(target);
    const bool firstOk = first.Write("one", 3) && first.Commit();
    CAtomicFile::SetRenameHookForTests(nullptr);
    EXPECT_TRUE(secondOk);
    EXPECT_TRUE(firstOk) << first.ErrorString();
    EXPECT_EQ(ReadAll(target), (std::vector<uint8_t>{'o', 'n', 'e'}));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"shared.map"});
}
