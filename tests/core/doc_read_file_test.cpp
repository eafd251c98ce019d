/*
 * Checks ReadRegularFile, which fills a vector with at most `limit` bytes of a regular file and
 * gives a reason for anything it refuses. A longer file is cut at the limit, unless the caller
 * asks for it to be refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/doc/read_file.h"
#include "doc_temp_dir.h"

namespace {

// By default a longer file is cut, not refused, as the plain calls below expect.
ReadResult Read(const std::string& path, size_t limit, std::vector<uint8_t>& out,
                bool refuseLonger = false) {
    return ReadRegularFile(path, limit, out, refuseLonger);
}

}  // namespace

class CDocReadFile : public ::testing::Test {
protected:
    CDocTempDir dir;
};

// A FIFO with no writer would block a plain open forever; it must be refused at once.
TEST_F(CDocReadFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        ReadRefusal refusal;
    } cases[] = {
        {fifo, ReadRefusal::NotRegularFile},
        {"/dev/zero", ReadRefusal::NotRegularFile},
        {dir.Path().string(), ReadRefusal::Folder},
        {dir.File("missing"), ReadRefusal::CannotOpen},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        const ReadResult result = Read(c.path, 1024, out);
        EXPECT_EQ(result.refusal, c.refusal) << c.path;
        EXPECT_FALSE(DescribeReadRefusal(result).empty()) << c.path;
    }
}

TEST_F(CDocReadFile, ReadsARegularFileUpToItsLimit) {
    const std::string path = dir.File("a.bin");
    WriteAll(path, {1, 2, 3, 4, 5});
    std::vector<uint8_t> out;
    EXPECT_TRUE(Read(path, 1024, out).ok());
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    // The same vector is used again, so the three bytes must replace the earlier five and not
    // follow them.
    EXPECT_TRUE(Read(path, 3, out).ok());
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));
    // The file has 5 bytes: a limit of 4 refuses it, while a limit of exactly 5 accepts it whole.
    EXPECT_EQ(Read(path, 4, out, true).refusal, ReadRefusal::TooLarge);
    EXPECT_TRUE(Read(path, 5, out, true).ok());
    EXPECT_EQ(out.size(), 5u);
}
