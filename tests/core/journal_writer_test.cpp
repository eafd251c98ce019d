#include "core/journal/journal_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/doc/tessellor_doc.h"
#include "journal_test_support.h"

namespace fs = std::filesystem;

class JournalWriter : public ::testing::Test {
protected:
    CDocTempDir dir;
    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
};

// Submit returns at once; the writer ends with the last state submitted, Discard removes it,
// and a writer gone leaves the journal unlocked for the next start.
TEST_F(JournalWriter, JournalsTheLatestStateAndDiscards) {
    doc->SetTitle("a.map");
    std::string path;
    {
        CJournalWriter writer(dir.Path().string(), "journal-2-a.tjl", nullptr);
        for (uint16_t v = 1; v <= 50; ++v) {
            doc->SetCell(v % 17, v % 13, v);
            writer.Submit(*doc, "/c.bmp", v);
        }
        ASSERT_TRUE(writer.Flush());
        path = writer.Path();
        const CJournalReadResult read = ReadJournalFile(path);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.state.editTimeMs, 50);
        EXPECT_EQ(read.state.cells[(50 % 17) * 17 + 50 % 13], 50);
        EXPECT_EQ(read.state.chipSheetPath, "/c.bmp");
        EXPECT_TRUE(LockedByOthers(dir.File("journal-2-a.lock")));

        writer.Discard();
        writer.Flush();
        EXPECT_FALSE(fs::exists(path));
        writer.Submit(*doc, "", 51);  // the next edit makes a fresh journal
    }
    // The destructor finished the pending write and let the lock go.
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(ReadJournalFile(path).state.editTimeMs, 51);
    EXPECT_FALSE(LockedByOthers(dir.File("journal-2-a.lock")));
}

// Each failed write is reported once, with a reason.
TEST_F(JournalWriter, ReportsEachFailedWrite) {
    std::vector<std::string> reasons;
    WriteAll(dir.File("plain"), {1});
    {
        CJournalWriter writer(dir.File("plain") + "/tessellor", "journal-2-b.tjl",
                              [&reasons](const std::string& why) { reasons.push_back(why); });
        for (int64_t t = 1; t <= 2; ++t) {
            writer.Submit(*doc, "", t);
            EXPECT_FALSE(writer.Flush());
        }
    }
    ASSERT_EQ(reasons.size(), 2u);
    EXPECT_FALSE(reasons[0].empty());
}

// A job that throws (here the failure report itself) is a failed write: the writer's thread
// goes on, and so does the editor.
TEST_F(JournalWriter, ThrowingJobIsAFailedWrite) {
    const std::string folder = dir.File("state");
    WriteAll(folder, {1});  // a file where the folder should be
    int reports = 0;
    CJournalWriter writer(folder, "journal-2-c.tjl", [&reports](const std::string&) {
        ++reports;
        throw std::runtime_error("the report failed");
    });
    writer.Submit(*doc, "", 1);
    EXPECT_FALSE(writer.Flush());
    EXPECT_EQ(reports, 1);

    fs::remove(folder);
    doc->SetCell(0, 0, 6);
    writer.Submit(*doc, "", 2);
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(ReadJournalFile(writer.Path()).state.cells[0], 6);
    writer.Discard();
}
