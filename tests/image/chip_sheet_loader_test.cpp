// One loader for every caller: each kind of file is accepted or refused for one reason, and
// an accepted sheet holds exactly the file's pixels.
#include "image/chip_sheet_loader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "support/sheet_fixtures.h"

namespace {

using sheetfix::SheetFixture;

class ChipSheetFiles : public testing::TestWithParam<SheetFixture> {
protected:
    // GoogleTest builds a new test object for each parameter, so every sheet gets its own folder,
    // deleted along with that object.
    QTemporaryDir dir;
};

TEST_P(ChipSheetFiles, AreAcceptedOrRefusedForTheirReason) {
    const SheetFixture& fixture = GetParam();
    const std::string path = sheetfix::MakeSheetFixture(fixture, dir.path().toStdString());
    // The same file is loaded twice, since what it should give may depend on the formats the
    // caller allows: the fixture's editor value is expected for BMP only, its cli value for BMP or
    // PNG.
    for (const auto& [formats, expected] : {std::pair{ChipSheetFormats::Bmp, fixture.editor},
                                            std::pair{ChipSheetFormats::BmpOrPng, fixture.cli}}) {
        SCOPED_TRACE(formats == ChipSheetFormats::Bmp ? "BMP only" : "BMP or PNG");
        const ChipSheetResult result = LoadChipSheet(path, formats);
        EXPECT_EQ(int(result.refusal), int(expected)) << DescribeChipSheetRefusal(result);
        if (expected != ChipSheetRefusal::None) {
            EXPECT_TRUE(result.image.isNull());
            EXPECT_FALSE(DescribeChipSheetRefusal(result).empty());
            // Goes on to the next format set instead of returning, because a sheet refused as BMP
            // only may still have to be accepted when PNG is allowed.
            continue;
        }
        // Checked before the pixels, so that a wrong format is reported as such and not as a
        // puzzling image mismatch.
        ASSERT_EQ(result.image.format(), QImage::Format_RGB32);
        EXPECT_EQ(result.image, fixture.pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChipSheetFiles, testing::ValuesIn(sheetfix::SheetFixtures()),
                         [](const auto& info) { return std::string(info.param.name); });

// The reasons the command-line tool prints name what is wrong in numbers one can check.
TEST(ChipSheetRefusal, SaysHowShortAndHowLarge) {
    const QByteArray bmp = sheetfix::Encode(sheetfix::Pattern(40, 24), "bmp");
    // The encoded file ends with its last pixel row, so the bytes needed equal its full size. At
    // 24 bits a pixel that is 54 + 24 rows x 120 = 2934, and the cut file has 2927.
    const QByteArray cut = bmp.chopped(7);
    const ChipSheetResult shortSheet =
        DecodeChipSheet(reinterpret_cast<const uint8_t*>(cut.constData()), size_t(cut.size()),
                        ChipSheetFormats::Bmp);
    EXPECT_EQ(DescribeChipSheetRefusal(shortSheet),
              "the chip bitmap is cut short: its pixels need " + std::to_string(bmp.size()) +
                  " bytes, the file has " + std::to_string(cut.size()));

    // Only the side limit is broken: 20000 exceeds 16384, while 20000 x 3 is just 60000 pixels. No
    // pixel data follows the headers, so the size must be refused before the missing bytes are
    // noticed.
    const QByteArray huge = sheetfix::BmpHeaders(20000, 3, 24, 0, 0, 0);
    const ChipSheetResult large =
        DecodeChipSheet(reinterpret_cast<const uint8_t*>(huge.constData()), size_t(huge.size()),
                        ChipSheetFormats::BmpOrPng);
    EXPECT_EQ(DescribeChipSheetRefusal(large),
              "the chip bitmap is too large (20000 x 3 pixels): at most 16384 pixels a side and "
              "67108864 pixels in all");
}

// A file larger than any accepted sheet of its format is refused from its size, without
// being read; one at the bound is read as far as its pixels go.
TEST(ChipSheetFileSize, PastTheFormatsLargestSheetIsRefusedUnread) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/padded";
    struct Case {
        const char* format;
        ChipSheetFormats formats;
        uint64_t limit;
    };
    for (const Case& c : {Case{"bmp", ChipSheetFormats::Bmp, MAX_CHIP_SHEET_BMP_FILE},
                          Case{"png", ChipSheetFormats::BmpOrPng, MAX_CHIP_SHEET_PNG_FILE}}) {
        SCOPED_TRACE(c.format);
        const QByteArray bytes = sheetfix::Encode(sheetfix::Pattern(40, 24), c.format);
        for (const uint64_t size : {c.limit + 1, uint64_t(3000000000)}) {
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(bytes.constData(), bytes.size());
            std::filesystem::resize_file(path, size);  // sparse: nothing is written
            const ChipSheetResult result = LoadChipSheet(path, c.formats);
            EXPECT_EQ(int(result.refusal), int(ChipSheetRefusal::FileTooLarge));
            EXPECT_EQ(DescribeChipSheetRefusal(result),
                      "the chip bitmap file is too large (" + std::to_string(size) +
                          " bytes): no accepted sheet takes more than " + std::to_string(c.limit) +
                          " bytes");
        }
    }
    // The largest BMP of an accepted size fits: 8192 x 8192 at 32 bits after a version-5
    // header, its masks and a full colour table.
    EXPECT_GE(MAX_CHIP_SHEET_BMP_FILE, 14 + 124 + 12 + 1024 + uint64_t(8192) * 8192 * 4);
    const QByteArray bmp = sheetfix::Encode(sheetfix::Pattern(40, 24), "bmp");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bmp.constData(), bmp.size());
    std::filesystem::resize_file(path, MAX_CHIP_SHEET_BMP_FILE);
    const ChipSheetResult atTheBound = LoadChipSheet(path, ChipSheetFormats::Bmp);
    ASSERT_TRUE(atTheBound.ok()) << DescribeChipSheetRefusal(atTheBound);
    EXPECT_EQ(atTheBound.image, sheetfix::Pattern(40, 24));
}

// The refusals a sheet shares with every file read keep the sheet's words.
TEST(ChipSheetRefusal, NamesTheFileRefusalsInItsWords) {
    for (const auto& [refusal, text] :
         {std::pair{ChipSheetRefusal::CannotOpen, "cannot read: No such file or directory"},
          std::pair{ChipSheetRefusal::Folder, "is a folder, not a file"},
          std::pair{ChipSheetRefusal::NotRegularFile, "is not a regular file"}}) {
        ChipSheetResult result;
        result.refusal = refusal;
        // Set for all three refusals although only CannotOpen quotes it; the exact comparison
        // shows that the other two leave it out.
        result.systemMessage = "No such file or directory";
        EXPECT_EQ(DescribeChipSheetRefusal(result), text);
    }
}

}  // namespace
