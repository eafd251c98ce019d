/*
 * Checks the map format in memory first and then through real files. A map is two little-endian
 * 32-bit sizes W and H, followed by (W + 1) x (H + 1) two-byte cells, column by column, so a 16 x
 * 16 map takes 8 + 2 * 17 * 17 = 586 bytes. The in-memory tests pin the exact bytes written, the
 * largest size the grid takes and the refusal of bad input, which must leave the document
 * untouched. The later tests save and load inside a temporary folder and add what only a file
 * system can cause: folders, pipes, devices, missing paths and a reader reused between files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/doc/map_file.h"
#include "core/doc/map_file_reader.h"
#include "core/doc/tessellor_doc.h"
#include "doc_temp_dir.h"

namespace {

// The cell byte count is independent of w and h, so a caller can build a file whose header
// promises more than it holds. Cell bytes run 1, 8, 15, 22 and so on modulo 256; neighbours always
// differ, so swapped bytes or a shifted offset show up as a wrong value.
std::vector<uint8_t> MapBytes(uint32_t w, uint32_t h, size_t cellBytes) {
    std::vector<uint8_t> bytes(8 + cellBytes);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = uint8_t(w >> (8 * i));
        bytes[4 + i] = uint8_t(h >> (8 * i));
    }
    for (size_t i = 0; i < cellBytes; ++i) bytes[8 + i] = uint8_t(i * 7 + 1);
    return bytes;
}

// The shift binds tighter than the OR, so bytes 0x34, 0x12 give 0x1234. Nothing checks the range:
// offset + 1 must lie inside the vector.
uint16_t LE16At(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint16_t(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

TEST(DocMapWrite, NewDocumentIs586BytesOfHeaderAndZeros) {
    // Documents go on the heap throughout because the cell grid is an array inside the object,
    // about 2 MB in size.
    auto doc = std::make_unique<CTessellorDoc>();
    const std::vector<uint8_t> bytes = WriteMapBytes(*doc);
    ASSERT_EQ(bytes.size(), 586u);
    const uint8_t HEADER[] = {0x10, 0, 0, 0, 0x10, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data(), HEADER, 8), 0);
    for (size_t i = 8; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
}

// Cell (x, y) of a 16 x 16 map sits at 8 + 2 * (17 * x + y): (1, 0) at 42, (0, 16) at 40 and (16,
// 16) at 584. Both ends of the range are included, hence 17 and not 16.
TEST(DocMapWrite, CellsGoColumnByColumnLittleEndianInsideTheWalkRange) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->SetCell(1, 0, 5);
    doc->SetCell(0, 16, 0x1234);
    doc->SetCell(16, 16, 0xBEEF);  // last cell walked
    doc->SetCell(17, 0, 9);        // beyond the walk range: not saved
    doc->SetCell(0, 17, 9);
    const std::vector<uint8_t> bytes = WriteMapBytes(*doc);
    ASSERT_EQ(bytes.size(), MapFileSize(16, 16));
    EXPECT_EQ(bytes[42], 0x05);
    EXPECT_EQ(bytes[43], 0x00);
    EXPECT_EQ(bytes[40], 0x34);
    EXPECT_EQ(bytes[41], 0x12);
    EXPECT_EQ(LE16At(bytes, 584), 0xBEEF);
    // Counting the non-zero cells over the whole output shows that neither 9 was saved anywhere,
    // which looking at single offsets could not prove.
    size_t nonZero = 0;
    for (size_t i = 8; i < bytes.size(); i += 2) nonZero += LE16At(bytes, i) != 0;
    EXPECT_EQ(nonZero, 3u);
}

// Sizes are the last index walked, not a count, so 0 x 0 still stores cell (0, 0): 8 header bytes
// plus 0x0102 as 2, 1.
TEST(DocMapWrite, SizeZeroHoldsOneCell) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_mapWidth = doc->m_mapHeight = 0;
    doc->SetCell(0, 0, 0x0102);
    EXPECT_EQ(WriteMapBytes(*doc), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 2, 1}));
}

// Both sizes are cut to 1022, the last index of the grid. Reading the result back also covers the
// header: a stored width of 5000 or height of 1023 would be refused as too large even with the
// right number of cell bytes.
TEST(DocMapWrite, SizeFieldsBeyondTheGridSaveOnlyTheGrid) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_mapWidth = 5000;
    doc->m_mapHeight = 1023;
    const std::vector<uint8_t> bytes = WriteMapBytes(*doc);
    EXPECT_EQ(bytes.size(), MapFileSize(1022, 1022));
    auto back = std::make_unique<CTessellorDoc>();
    EXPECT_TRUE(ReadMapBytes(*back, bytes.data(), bytes.size()).ok());
}

// With W = 2 and H = 3 the file holds 3 columns of 4 cells, so the stride is 4 and cell (2, 3) is
// the last, at offset 8 + 2 * 11 = 30. Unequal sizes make a mix-up of rows and columns visible.
TEST(DocMapRead, KeepsCellsOutsideTheStoredRangeAndEveryOtherField) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->SetCell(5, 5, 7);
    doc->SetCell(3, 0, 8);  // column 3 is beyond W = 2
    doc->m_chipWidth = 24;
    doc->m_chipBitmapWidth = 77;
    doc->m_chipSelRight = 3;
    doc->m_selEndY = -4;
    const std::vector<uint8_t> file = MapBytes(2, 3, 2 * 3 * 4);
    const MapResult result = ReadMapBytes(*doc, file.data(), file.size());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(doc->m_mapWidth, 2u);
    EXPECT_EQ(doc->m_mapHeight, 3u);
    for (uint32_t x = 0; x <= 2; ++x)
        for (uint32_t y = 0; y <= 3; ++y)
            EXPECT_EQ(doc->Cell(x, y), LE16At(file, 8 + 2 * (x * 4 + y))) << x << "," << y;
    EXPECT_EQ(doc->Cell(5, 5), 7);
    EXPECT_EQ(doc->Cell(3, 0), 8);
    // Row 4 is just past H = 3. A reader walking one row too far would put a value from the next
    // column here.
    EXPECT_EQ(doc->Cell(0, 4), 0);
    EXPECT_EQ(doc->m_chipWidth, 24u);
    EXPECT_EQ(doc->m_chipBitmapWidth, 77u);
    EXPECT_EQ(doc->m_chipSelRight, 3);
    EXPECT_EQ(doc->m_selEndY, -4);
}

// A 1 x 1 map needs exactly 8 cell bytes. The five extra ones make two and a half cells, so
// neither whole cells nor an odd length may matter, and comparing the full grid shows that none
// leaked in.
TEST(DocMapRead, TrailingBytesAreIgnored) {
    std::vector<uint8_t> file = MapBytes(1, 1, 8);
    std::vector<uint8_t> longer = file;
    longer.insert(longer.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    auto a = std::make_unique<CTessellorDoc>();
    auto b = std::make_unique<CTessellorDoc>();
    ASSERT_TRUE(ReadMapBytes(*a, file.data(), file.size()).ok());
    ASSERT_TRUE(ReadMapBytes(*b, longer.data(), longer.size()).ok());
    EXPECT_EQ(std::memcmp(a->m_cells, b->m_cells, GRID_BYTES), 0);
}

// The two sizes are compared only for TooShort; rows with another error leave them at 0.
struct RefusedCase {
    const char* name;
    std::vector<uint8_t> bytes;
    MapError error;
    uint64_t expected, actual;
};

class CDocMapRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CDocMapRefused, LeavesTheDocumentExactlyAsItWas) {
    const RefusedCase& c = GetParam();
    auto doc = std::make_unique<CTessellorDoc>();
    // Marks spread over the whole grid, so a partial write is noticed wherever it lands. The sizes
    // 20 and 30 set below occur in no refused header, so taking over either one would show too.
    for (uint32_t x = 0; x < GRID_SIZE; x += 7)
        for (uint32_t y = 0; y < GRID_SIZE; y += 5) doc->SetCell(x, y, uint16_t(x * 31 + y));
    doc->m_mapWidth = 20;
    doc->m_mapHeight = 30;
    auto before = std::make_unique<CTessellorDoc>();
    std::memcpy(before->m_cells, doc->m_cells, GRID_BYTES);

    // The check alone needs no document, and it must reach the same verdict as the read for the
    // same bytes.
    const MapResult checked = CheckMapBytes(c.bytes.data(), c.bytes.size());
    const MapResult result = ReadMapBytes(*doc, c.bytes.data(), c.bytes.size());
    EXPECT_EQ(checked.error, c.error);
    EXPECT_EQ(result.error, c.error);
    if (c.error == MapError::TooShort) {
        EXPECT_EQ(result.expectedSize, c.expected);
        EXPECT_EQ(result.actualSize, c.actual);
    }
    EXPECT_EQ(doc->m_mapWidth, 20u);
    EXPECT_EQ(doc->m_mapHeight, 30u);
    EXPECT_EQ(std::memcmp(doc->m_cells, before->m_cells, GRID_BYTES), 0);
    EXPECT_FALSE(DescribeMapError(result).empty());
}

// A 0 x 0 header alone needs 10 bytes because one cell is always stored. The two AtGrid rows carry
// all the 1024 cells their header promises, 2048 bytes, so only the size limit can refuse them.
// The names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rows, CDocMapRefused,
    ::testing::Values(
        RefusedCase{"Empty", {}, MapError::TooShort, 8, 0},
        RefusedCase{"HalfHeader", {16, 0, 0, 0, 16}, MapError::TooShort, 8, 5},
        RefusedCase{"HeaderOnly", MapBytes(0, 0, 0), MapError::TooShort, 10, 8},
        // 100 cells of a 16 x 16 map: the old form kept columns 0 to 5 of the file.
        RefusedCase{"HundredCells", MapBytes(16, 16, 200), MapError::TooShort, 586, 208},
        RefusedCase{"OneByteShort", MapBytes(16, 16, 577), MapError::TooShort, 586, 585},
        RefusedCase{"WidthAtGrid", MapBytes(1023, 0, 2048), MapError::TooLarge, 0, 0},
        RefusedCase{"HeightAtGrid", MapBytes(0, 1023, 2048), MapError::TooLarge, 0, 0},
        // (W + 1) x (H + 1) wraps to a small number in 32 bits.
        RefusedCase{"WrappingSize", MapBytes(0xFFFFFFFF, 0xFFFFFFFF, 16), MapError::TooLarge, 0,
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocMapRead, LargestAcceptedMapFillsTheGrid) {
    std::vector<uint8_t> file = MapBytes(1022, 1022, 2 * GRID_CELLS);
    auto doc = std::make_unique<CTessellorDoc>();
    ASSERT_TRUE(ReadMapBytes(*doc, file.data(), file.size()).ok());
    EXPECT_EQ(doc->Cell(1022, 1022), LE16At(file, file.size() - 2));
    // Writing the map again must give back every byte, which checks the whole grid where the line
    // above checks only its last cell.
    EXPECT_EQ(WriteMapBytes(*doc), file);
}

// The results are filled in by hand, so the wording is tested without causing each failure. Only
// the too-short text is pinned in full; the others need only contain their number or system
// message.
TEST(DocMapError, DescribesTheReasonWithItsNumbers) {
    MapResult r;
    r.error = MapError::TooShort;
    r.expectedSize = 586;
    r.actualSize = 100;
    EXPECT_EQ(DescribeMapError(r), "file is too short: 100 of 586 bytes");
    r.error = MapError::TooLarge;
    r.width = 1023;
    r.height = 4;
    EXPECT_NE(DescribeMapError(r).find("1023"), std::string::npos);
    r.error = MapError::CannotOpen;
    r.systemMessage = "No such file or directory";
    EXPECT_NE(DescribeMapError(r).find("No such file"), std::string::npos);
}

class CDocMapFiles : public ::testing::Test {
protected:
    CDocTempDir dir;
    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
};

TEST_F(CDocMapFiles, SaveThenLoadGivesTheSameMap) {
    doc->m_mapWidth = 1000;
    doc->m_mapHeight = 999;
    // The row (x * 13) % 1000 stays between 0 and 999, the last row saved, and x + 1 is never
    // zero. Each column therefore holds one distinct mark that must survive, which lets the full
    // grids be compared at the end.
    for (uint32_t x = 0; x <= 1000; ++x) doc->SetCell(x, (x * 13) % 1000, uint16_t(x + 1));
    const std::string path = dir.File("a.map");
    ASSERT_TRUE(SaveMapFile(*doc, path).ok());
    EXPECT_EQ(ReadAll(path), WriteMapBytes(*doc));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.map"});  // no temporary file left

    auto loaded = std::make_unique<CTessellorDoc>();
    const MapResult result = LoadMapFile(*loaded, path);
    ASSERT_TRUE(result.ok()) << DescribeMapError(result);
    EXPECT_EQ(loaded->m_mapWidth, 1000u);
    EXPECT_EQ(loaded->m_mapHeight, 999u);
    EXPECT_EQ(std::memcmp(loaded->m_cells, doc->m_cells, GRID_BYTES), 0);
}

// The new map is 586 bytes against 5000 old ones. The raw bytes are compared because a load
// ignores trailing bytes and would not notice a leftover tail.
TEST_F(CDocMapFiles, SavingOverALongerFileLeavesNoOldBytes) {
    const std::string path = dir.File("a.map");
    WriteAll(path, std::vector<uint8_t>(5000, 0xEE));
    ASSERT_TRUE(SaveMapFile(*doc, path).ok());
    EXPECT_EQ(ReadAll(path), WriteMapBytes(*doc));
}

TEST_F(CDocMapFiles, FailedSaveKeepsTheTargetAndLeavesNoTemporaryFile) {
    // A folder in the target's place cannot be replaced by a file.
    const std::string path = dir.File("taken.map");
    std::filesystem::create_directory(path);
    // The file inside shows afterwards that the folder was neither emptied nor swapped for a new
    // one.
    WriteAll(path + "/inside", {1, 2, 3});
    const MapResult result = SaveMapFile(*doc, path);
    EXPECT_EQ(result.error, MapError::CannotWrite);
    EXPECT_FALSE(result.systemMessage.empty());
    EXPECT_EQ(ReadAll(path + "/inside"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"taken.map"});
}

// Saving does not create the parent folder; its absence is reported as a write failure.
TEST_F(CDocMapFiles, SaveIntoAMissingFolderFails) {
    const MapResult result = SaveMapFile(*doc, dir.File("no/such.map"));
    EXPECT_EQ(result.error, MapError::CannotWrite);
    EXPECT_FALSE(DescribeMapError(result).empty());
}

// The editor words this refusal itself, so it must not arrive as just another system error.
TEST_F(CDocMapFiles, SaveToAPipeNobodyReadsIsRefusedAsSuch) {
    const std::string fifo = dir.File("pipe.map");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    alarm(20);
    const MapResult result = SaveMapFile(*doc, fifo);
    // Cancels the pending alarm, which would otherwise end the whole test program during some
    // later test.
    alarm(0);
    EXPECT_EQ(result.error, MapError::NoPipeReader);
    EXPECT_EQ(DescribeMapError(result), "cannot write: no process reads the pipe");
}

// A FIFO with no writer would hold a plain open forever; the alarm turns such a hang into a
// failed run instead of a stuck one.
TEST_F(CDocMapFiles, LoadRefusalsChangeNothingAndNeverWait) {
    doc->SetCell(0, 0, 42);
    const std::string shortFile = dir.File("short.map");
    WriteAll(shortFile, MapBytes(16, 16, 200));
    const std::string fifo = dir.File("pipe.map");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The link must be judged by what it leads to: a pipe behind it is refused just like the pipe
    // itself.
    std::filesystem::create_symlink(fifo, dir.File("link-to-pipe.map"));
    const struct {
        std::string path;
        MapError error;
    } cases[] = {
        {shortFile, MapError::TooShort},
        {dir.File("missing.map"), MapError::CannotOpen},
        {dir.Path().string(), MapError::Folder},
        {fifo, MapError::NotRegularFile},
        {dir.File("link-to-pipe.map"), MapError::NotRegularFile},
        {"/dev/zero", MapError::NotRegularFile},
    };
    // One limit of 20 seconds covers all the cases together. /dev/zero needs it as well, since
    // reading it never reaches an end.
    alarm(20);
    for (const auto& c : cases) {
        const MapResult result = LoadMapFile(*doc, c.path);
        EXPECT_EQ(result.error, c.error) << c.path;
        // Each refusal must have wording of its own, different from that of a default result.
        EXPECT_NE(DescribeMapError(result), DescribeMapError(MapResult{})) << c.path;
    }
    alarm(0);
    EXPECT_EQ(doc->Cell(0, 0), 42);
    EXPECT_EQ(doc->m_mapWidth, 16u);
}

TEST_F(CDocMapFiles, LoadIgnoresAHugeTail) {
    std::vector<uint8_t> file = MapBytes(2, 2, 18);
    // At 3 MiB the file is longer than the largest possible map, 2,093,066 bytes, so its length
    // alone must not cause a refusal. Only the first 26 bytes count; a leaked tail would show as
    // 0xAAAA in cell (3, 0).
    file.resize(3 * 1024 * 1024, 0xAA);
    const std::string path = dir.File("tail.map");
    WriteAll(path, file);
    ASSERT_TRUE(LoadMapFile(*doc, path).ok());
    EXPECT_EQ(doc->Cell(2, 2), LE16At(file, 8 + 16));
    EXPECT_EQ(doc->Cell(3, 0), 0);
}

// A reader keeps its buffer: a short file read after a long one must not borrow its bytes.
TEST_F(CDocMapFiles, ShortFileAfterALongOneIsStillShort) {
    CMapFileReader reader;
    const std::string longFile = dir.File("long.map");
    WriteAll(longFile, MapBytes(1000, 1000, 2 * 1001 * 1001));
    ASSERT_TRUE(reader.Load(*doc, longFile).ok());
    // A copy of the grid after the first load, because the refused second load must leave that map
    // in place rather than an empty one.
    const std::vector<uint16_t> loaded(std::begin(doc->m_cells), std::end(doc->m_cells));

    const std::string shortFile = dir.File("short.map");
    WriteAll(shortFile, MapBytes(16, 16, 200));
    const MapResult result = reader.Load(*doc, shortFile);
    EXPECT_EQ(result.error, MapError::TooShort);
    // 208 is the short file's own length, 8 + 200. Counting bytes left from the long file would
    // satisfy the 586 needed and let a mixed map through.
    EXPECT_EQ(result.actualSize, 208u);
    EXPECT_EQ(doc->m_mapWidth, 1000u);
    EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), std::begin(doc->m_cells)));
}
