/*
 * Checks the text export of a map, both as bytes in memory and as a file on disk. Each non-zero
 * cell becomes one line holding its column, its row counted from the bottom, and its value. The
 * fixture gives each test a new document and folder, and its Export compares the written file with
 * TextExportBytes before returning the text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/doc/tessellor_doc.h"
#include "core/doc/text_export.h"
#include "doc_temp_dir.h"

namespace {

std::string AsText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

class CDocTextExport : public ::testing::Test {
protected:
    std::string Export() {
        const std::string path = dir.File("out.txt");
        EXPECT_TRUE(doc->WriteTextFile(path));
        const std::string text = AsText(ReadAll(path));
        EXPECT_EQ(text, TextExportBytes(*doc));
        return text;
    }

    CDocTempDir dir;
    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
};

TEST_F(CDocTextExport, EmptyMapGivesAnEmptyFile) {
    // Columns 0 to 16 are walked by default, so this value must not show up.
    doc->SetCell(17, 0, 3);  // outside the walk range
    EXPECT_EQ(Export(), "");
    EXPECT_TRUE(std::filesystem::exists(dir.File("out.txt")));
}

// The printed row is H - y - 1: with H = 16, y = 0 gives 15 and y = 16 gives -1.
TEST_F(CDocTextExport, RowsOuterColumnsInnerRowCountedFromTheBottom) {
    doc->SetCell(0, 16, 2);
    doc->SetCell(3, 0, 5);
    EXPECT_EQ(Export(), "3 15 ;5\n0 -1 ;2\n");
}

TEST_F(CDocTextExport, EdgesOfTheWalkRangeAndTheLargestIndex) {
    doc->m_mapWidth = 4;
    doc->m_mapHeight = 2;
    doc->SetCell(4, 0, 65535);
    doc->SetCell(1, 1, 1);
    // Set after column 1 but expected before it, since output follows the walk and not the order
    // of writing.
    doc->SetCell(0, 1, 300);
    doc->SetCell(4, 2, 7);
    doc->SetCell(5, 2, 8);  // column W + 1
    doc->SetCell(0, 3, 9);  // row H + 1
    EXPECT_EQ(Export(), "4 1 ;65535\n0 0 ;300\n1 0 ;1\n4 -1 ;7\n");
}

TEST_F(CDocTextExport, LargestMapMatchesPrintf) {
    doc->m_mapWidth = doc->m_mapHeight = 1022;
    // The largest value is 970 * 64 + 979 + 1 = 63060, which fits 16 bits, so no chosen cell wraps
    // round to zero and drops out.
    for (uint32_t x = 0; x < GRID_SIZE; x += 97)
        for (uint32_t y = 0; y < GRID_SIZE; y += 89) doc->SetCell(x, y, uint16_t(x * 64 + y + 1));
    std::string expected;
    char line[64];
    for (uint32_t y = 0; y < GRID_SIZE; ++y)
        for (uint32_t x = 0; x < GRID_SIZE; ++x)
            if (uint16_t v = doc->Cell(x, y)) {
                // For y = 1022 the unsigned subtraction wraps, and the cast to int turns it into
                // -1.
                std::snprintf(line, sizeof line, "%d %d ;%d\n", int(x), int(1022u - y - 1), int(v));
                expected += line;
            }
    EXPECT_EQ(Export(), expected);
}

TEST_F(CDocTextExport, ReplacesAnExistingFileWhole) {
    const std::string path = dir.File("out.txt");
    // The old content is longer than the new line, so a write that did not truncate would leave
    // some z behind.
    WriteAll(path, std::vector<uint8_t>(1000, 'z'));
    doc->SetCell(1, 1, 1);
    ASSERT_TRUE(doc->WriteTextFile(path));
    EXPECT_EQ(AsText(ReadAll(path)), "1 14 ;1\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(CDocTextExport, UnwritableTargetReportsFailureAndLeavesNoFile) {
    doc->SetCell(1, 1, 1);
    EXPECT_FALSE(doc->WriteTextFile(dir.File("missing/out.txt")));
    const std::string folder = dir.File("folder.txt");
    // The subfolder keeps the target from being an empty directory, which could be removed or
    // replaced more easily.
    std::filesystem::create_directories(folder + "/x");
    EXPECT_FALSE(doc->WriteTextFile(folder));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"folder.txt"});
}

TEST(DocTextLine, FormatsLikePrintf) {
    char out[TEXT_LINE_MAX];
    // The string's extent comes from what FormatTextLine returns, so no terminator is relied on.
    const std::string line(out, FormatTextLine(out, 1022, 1022, 1022, 65535));
    EXPECT_EQ(line, "1022 -1 ;65535\n");
}
