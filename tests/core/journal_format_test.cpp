/*
 * Checks the journal's byte format in memory, with no file involved. A state is either built by
 * hand or captured from a document, encoded to bytes and read back, then compared or applied to a
 * second document. The refusal cases start from one good encoding of a tiny map and spoil it one
 * way at a time, so the offsets used there depend on the order and size of the encoded fields. A
 * change to the layout has to be carried into those offsets as well.
 */
#include "core/journal/journal_format.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/doc/tessellor_doc.h"
#include "core/journal/journal_reader.h"
#include "core/journal/journal_state.h"

namespace {

CJournalState State(uint32_t w, uint32_t h, uint16_t fill = 0) {
    CJournalState s;
    s.width = w;
    s.height = h;
    // Width and height are the last walkable indexes, so a 2 x 2 map has 3 x 3 = 9 cells. The
    // size_t cast makes the product size_t arithmetic.
    s.cells.assign((size_t(w) + 1) * (h + 1), fill);
    s.chipWidth = 24;
    s.chipHeight = 8;
    s.pathName = "/maps/town.map";
    s.title = "town.map";
    s.chipSheetPath = "/maps/chips.bmp";
    s.editTimeMs = 1766580000123;
    // Each byte of the first two numbers differs, so a swapped or dropped byte shows; the negative
    // time checks that the sign survives.
    s.diskStamp = {true, 0x0102030405060708u, 0xF1F2F3F4F5F6F7F8u, 578, -1766580000123456789};
    return s;
}

std::vector<uint8_t> Encode(const CJournalState& state) {
    std::vector<uint8_t> bytes;
    EncodeJournal(state, bytes);
    return bytes;
}

CJournalReadResult Read(const std::vector<uint8_t>& bytes) {
    return ReadJournal(bytes.data(), bytes.size());
}

}  // namespace

// Every field comes back as written, at the edges of its range too.
TEST(JournalFormat, SnapshotsReadBackWhole) {
    // The largest map: indexes 0 to 1022 fill the whole 1023 x 1023 grid.
    CJournalState edges = State(1022, 1022, 0xFFFF);
    // One cell differs from the fill, so a reader that shifts the cells is caught.
    edges.cells.front() = 0;
    edges.chipWidth = 1;
    edges.chipHeight = 1000;
    edges.pathName = "/マップ/\x01name with\nnewline.map";
    edges.title.clear();
    edges.chipSheetPath.clear();
    edges.diskStamp = CFileStamp{};
    // The smallest map still has one cell, (0 + 1) x (0 + 1).
    CJournalState blank = State(0, 0);
    blank.editTimeMs = 0;
    for (const CJournalState& state : {State(16, 16, 7), edges, blank}) {
        const CJournalReadResult read = Read(Encode(state));
        ASSERT_TRUE(read.ok());
        EXPECT_TRUE(read.state == state);
        EXPECT_EQ(read.state.diskStamp.mtimeNs, state.diskStamp.mtimeNs);
    }
    // The layout others may rely on: the header, then the edit's time.
    const std::vector<uint8_t> bytes = Encode(State(2, 2));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "TESSJRNL");
    // The version's low byte follows the eight magic bytes.
    EXPECT_EQ(bytes[8], 2);
    EXPECT_EQ(bytes[JOURNAL_HEADER_SIZE], 0x7B);  // 1766580000123 = 0x19B505F957B
}

// Anything but a whole snapshot of a map the grid holds is refused, and says which way.
TEST(JournalReader, RefusesAllButAWholeSnapshot) {
    const std::vector<uint8_t> good = Encode(State(2, 2, 1));
    // Works on a copy, so each case differs from the good bytes in one place only.
    auto with = [&good](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    auto cut = [&good](size_t size) {
        return std::vector<uint8_t>(good.begin(), good.begin() + long(size));
    };
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    CJournalState zeroChip = State(2, 2);
    zeroChip.chipWidth = 0;
    CJournalState bigChip = State(2, 2);
    bigChip.chipHeight = 1001;
    // The journals of the last version: a header with a region size, then regions of records.
    std::vector<uint8_t> twoRegions = {'T', 'E', 'S', 'S', 'J', 'R', 'N', 'L', 1, 0, 0, 0, 0, 16};
    // Padded with zeros well past a header, so the version byte 1 is what gets it refused, not its
    // length.
    twoRegions.resize(4096);
    // The edit time takes the 8 bytes between the header and the width.
    const size_t widthAt = JOURNAL_HEADER_SIZE + 8;
    const size_t pathLengthAt = widthAt + 16;
    // Counted from the end, which spares adding up the string lengths: 9 cells of 2 bytes come
    // last, and before them the stamp, a flag byte and four 8-byte numbers, 33 in all.
    const size_t stampAt = good.size() - 9 * 2 - 33;

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        JournalError error;
    } cases[] = {
        {"empty", {}, JournalError::NotJournal},
        {"cut in the header", cut(5), JournalError::NotJournal},
        {"wrong magic", with(0, 'X'), JournalError::NotJournal},
        {"two-region journal", twoRegions, JournalError::Version},
        {"a later version", with(8, 3), JournalError::Version},
        {"header only", cut(JOURNAL_HEADER_SIZE), JournalError::Damaged},
        {"cut in the settings", cut(widthAt + 2), JournalError::Damaged},
        {"cut in the cells", cut(good.size() - 1), JournalError::Damaged},
        {"a cell missing", cut(good.size() - 2), JournalError::Damaged},
        {"a byte too many", longer, JournalError::Damaged},
        {"W off the grid", with(widthAt + 1, 0x04), JournalError::Damaged},  // 1026
        {"path longer than the file", with(pathLengthAt + 3, 0x80), JournalError::Damaged},
        {"stamp flag neither 0 nor 1", with(stampAt, 2), JournalError::Damaged},
        {"chip width 0", Encode(zeroChip), JournalError::Damaged},
        {"chip height 1001", Encode(bigChip), JournalError::Damaged},
    };
    ASSERT_EQ(good[stampAt], 1);  // the stamp's flag, where the table's case expects it
    for (const auto& c : cases) {
        const CJournalReadResult read = Read(c.bytes);
        EXPECT_EQ(read.error, c.error) << c.name;
        // A refused journal hands back no cells, not even those read before the damage was found.
        EXPECT_TRUE(read.state.cells.empty()) << c.name;
    }
}

// Capture takes the walk range, the settings and the disk stamp; apply puts them back and
// leaves the cells outside the walk range as they were.
TEST(JournalFormat, CaptureAndApplyKeepTheWalkRangeAndLeaveTheRest) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_mapWidth = 2;
    doc->m_mapHeight = 3;
    doc->SetCell(2, 3, 11);
    // Column 3 is one past the width of 2, though row 0 is inside.
    doc->SetCell(3, 0, 99);  // outside the walk range
    doc->SetPathName("/a/b.map");
    doc->SetTitle("b.map");
    const CFileStamp stamp{true, 8, 1234, 32, 1766580000000000000};
    doc->SetDiskStamp(stamp);
    CJournalState s;
    CaptureJournalState(*doc, "/a/chips.bmp", 5, s);
    // (2 + 1) x (3 + 1) cells; the corner (2, 3) is the last, at index 11.
    EXPECT_EQ(s.cells.size(), 12u);
    EXPECT_EQ(s.cells[11], 11);
    EXPECT_EQ(s.diskStamp, stamp);

    auto restored = std::make_unique<CTessellorDoc>();
    // Outside the 2 x 3 range to be restored, so this value must survive the apply.
    restored->SetCell(5, 5, 7);
    ASSERT_TRUE(ApplyJournalState(Read(Encode(s)).state, *restored));
    EXPECT_EQ(restored->m_mapWidth, 2u);
    EXPECT_EQ(restored->Cell(2, 3), 11);
    EXPECT_EQ(restored->Cell(3, 0), 0);
    EXPECT_EQ(restored->Cell(5, 5), 7);
    EXPECT_EQ(restored->GetPathName(), "/a/b.map");
    EXPECT_EQ(restored->GetTitle(), "b.map");
    EXPECT_EQ(restored->GetDiskStamp(), stamp);

    // Leaves 11 cells where the sizes call for 12, which the apply must refuse.
    s.cells.pop_back();
    EXPECT_FALSE(ApplyJournalState(s, *restored));
}
