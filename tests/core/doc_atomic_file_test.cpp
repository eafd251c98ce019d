/*
 * Checks how CAtomicFile puts new bytes at a path: Write takes them and Commit makes them the
 * target's content, so a writer dropped before Commit leaves the old file as it was. A regular
 * file is replaced, with its mode kept and links followed to the file they lead to, while a device
 * or pipe is written in place. The tests write through WriteWhole, then look at the target, its
 * links and the names left in the folder.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/doc/atomic_file.h"
#include "doc_temp_dir.h"
#include "scratch_device.h"

namespace fs = std::filesystem;

namespace {

// Commit runs only when Write succeeded. The error text is copied after both steps on success too,
// so a caller can check that a good write leaves it empty.
bool WriteWhole(const std::string& path, const std::string& text, std::string* error = nullptr) {
    CAtomicFile out(path);
    const bool ok = out.Write(text.data(), text.size()) && out.Commit();
    if (error) *error = out.ErrorString();
    return ok;
}

// A file that cannot be opened reads as an empty string, so a missing target shows up as a failed
// comparison.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

class CDocAtomicFile : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the folder listings below see one test's
    // files only.
    CDocTempDir dir;
};

TEST_F(CDocAtomicFile, ReplacedFileKeepsItsPermissions) {
    const std::string path = dir.File("a.txt");
    WriteAll(path, {'o', 'l', 'd'});
    // Mode 0640 differs from both a private 0600 and the common default 0644, so a replacement
    // that did not copy the old mode would be noticed.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteWhole(path, "new"));
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(CDocAtomicFile, UncommittedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string path = dir.File("a.txt");
    WriteAll(path, {'o', 'l', 'd'});
    {
        // The inner block destroys the writer without a Commit, so the checks after it also cover
        // what its destructor leaves behind.
        CAtomicFile out(path);
        ASSERT_TRUE(out.Write("new", 3));
    }
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.txt"});
}

// The save replaces the file a link names, found through a chain of relative and absolute
// links into another folder; every link stays a link, and no temporary file is left.
TEST_F(CDocAtomicFile, SaveThroughLinksReplacesTheFileTheyName) {
    fs::create_directory(dir.Path() / "real");
    const fs::path file = dir.Path() / "real" / "map.txt";
    WriteAll(file.string(), {'o', 'l', 'd'});
    fs::create_symlink(file, dir.Path() / "absolute");
    // The text "absolute" has to be resolved against the folder that holds the link, not the
    // working directory of the test.
    fs::create_symlink("absolute", dir.Path() / "relative");

    ASSERT_TRUE(WriteWhole(dir.File("relative"), "new"));
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.Path() / "relative")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.Path() / "absolute")));
    EXPECT_EQ(fs::read_symlink(dir.Path() / "relative").string(), "absolute");
    EXPECT_EQ(fs::read_symlink(dir.Path() / "absolute").string(), file.string());
    // A temporary would be left beside the real file rather than beside the link, so that folder
    // is counted too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "real"), {}), 1);
    EXPECT_EQ(dir.Names().size(), 3u);
}

TEST_F(CDocAtomicFile, SaveThroughADanglingLinkCreatesTheFileItNames) {
    fs::create_symlink("made.txt", dir.Path() / "link");
    ASSERT_TRUE(WriteWhole(dir.File("link"), "new"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.Path() / "link")));
    EXPECT_EQ(ReadText(dir.Path() / "made.txt"), "new");
}

TEST_F(CDocAtomicFile, LoopOfLinksFailsAndCreatesNothing) {
    fs::create_symlink("b", dir.Path() / "a");
    fs::create_symlink("a", dir.Path() / "b");
    std::string error;
    EXPECT_FALSE(WriteWhole(dir.File("a"), "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(dir.Names().size(), 2u);
}

// `accepts` is the expected result of WriteWhole and also tells whether the error text must be
// empty.
struct DeviceCase {
    const char* name;
    ScratchDevice kind;
    bool accepts;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes, so it must stay in the namespace of DeviceCase.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

class CDocAtomicFileDevice : public ::testing::TestWithParam<DeviceCase> {
protected:
    CDocTempDir dir;
};

// A device is written in place: a rename would put a regular file where the device was.
TEST_P(CDocAtomicFileDevice, IsWrittenInPlaceAndStaysADevice) {
    const DeviceCase& c = GetParam();
    const std::string path = dir.File(c.name);
    // Making device nodes usually needs privileges, so an ordinary user's run skips here instead
    // of failing.
    if (!MakeScratchDevice(path, c.kind)) GTEST_SKIP() << "cannot make device nodes here";
    std::string error;
    EXPECT_EQ(WriteWhole(path, "some bytes", &error), c.accepts) << error;
    EXPECT_EQ(error.empty(), c.accepts) << error;
    EXPECT_TRUE(fs::is_character_file(path));
}

INSTANTIATE_TEST_SUITE_P(Devices, CDocAtomicFileDevice,
                         ::testing::Values(DeviceCase{"full", ScratchDevice::Full, false},
                                           DeviceCase{"null", ScratchDevice::Null, true}));

TEST_F(CDocAtomicFile, PipeIsWrittenInPlaceAndStaysAPipe) {
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opened for reading first, without waiting, so the write finds a reader and a writer that
    // missed the pipe leaves the read empty instead of hanging the test.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The 16 bytes fit in the pipe's buffer, so the write can finish although nothing is read
    // until afterwards.
    EXPECT_TRUE(WriteWhole(fifo, "through the pipe"));
    char buffer[64] = {};
    const ssize_t got = read(reader, buffer, sizeof buffer);
    close(reader);
    // A failed read gives -1, which would become a huge length as size_t; it is turned into an
    // empty string instead.
    EXPECT_EQ(std::string(buffer, got > 0 ? size_t(got) : 0), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"pipe"});
}
