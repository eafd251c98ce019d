#include "core/journal/journal_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/doc/tessellor_doc.h"
#include "core/journal/crc32c.h"
#include "core/journal/journal_reader.h"
#include "core/journal/journal_state.h"

namespace {

CJournalState State(uint32_t w, uint32_t h, uint16_t fill = 0) {
    CJournalState s;
    s.width = w;
    s.height = h;
    s.cells.assign((size_t(w) + 1) * (h + 1), fill);
    s.chipWidth = 24;
    s.chipHeight = 8;
    s.pathName = "/maps/town.map";
    s.title = "town.map";
    s.chipSheetPath = "/maps/chips.bmp";
    s.editTimeMs = 1766580000123;
    return s;
}

constexpr uint32_t REGION = 1 << 20;

// A journal whose first region holds the chain of states.
std::vector<uint8_t> Journal(const std::vector<CJournalState>& states) {
    std::vector<uint8_t> bytes;
    AppendJournalHeader(REGION, bytes);
    for (size_t i = 0; i < states.size(); ++i) {
        if (i == 0)
            AppendSnapshotRecord(states[0], 1, bytes);
        else
            AppendEditRecord(states[i - 1], states[i], 1, bytes);
    }
    return bytes;
}

CJournalReadResult Read(const std::vector<uint8_t>& bytes) {
    return ReadJournal(bytes.data(), bytes.size());
}

}  // namespace

TEST(JournalCrc32c, MatchesTheCheckValueWithAndWithoutTheInstruction) {
    const std::string text = "123456789";
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(Crc32c(p, text.size()), 0xE3069283u);
    EXPECT_EQ(Crc32cByTable(p, text.size()), 0xE3069283u);
    EXPECT_EQ(Crc32c(p + 4, 5, Crc32c(p, 4)), 0xE3069283u);
    // Every length and alignment around the eight-byte steps agrees.
    std::vector<uint8_t> bytes(64);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 151 + 7);
    for (size_t at = 0; at < 8; ++at)
        for (size_t n = 0; at + n <= bytes.size(); ++n)
            ASSERT_EQ(Crc32c(&bytes[at], n, 5), Crc32cByTable(&bytes[at], n, 5)) << at << " " << n;
}

// A run of edits read back gives the last state, with every setting, whatever the record kinds.
TEST(JournalFormat, EditsReadBackAsTheLastState) {
    std::vector<CJournalState> states{State(16, 16)};
    CJournalState s = states.back();
    s.cells[0] = 7;  // one cell
    s.editTimeMs += 1000;
    states.push_back(s);
    for (size_t i = 10; i < 40; i += 2) s.cells[i] = uint16_t(i);  // cells with gaps
    s.title = "other";
    states.push_back(s);
    s = State(3, 5, 9);  // a resize makes a snapshot
    states.push_back(s);
    s.cells.back() = 0xFFFF;
    s.chipSheetPath.clear();
    states.push_back(s);

    const CJournalReadResult read = Read(Journal(states));
    ASSERT_TRUE(read.ok()) << DescribeJournalError(read.error);
    EXPECT_EQ(read.records, states.size());
    EXPECT_FALSE(read.tailDropped);
    EXPECT_TRUE(read.state == states.back());
}

// A delta holds only the changed cells: a one-cell edit of a large map stays small, and an edit
// of every cell costs no more than a snapshot.
TEST(JournalFormat, DeltaIsNoLargerThanNeeded) {
    const CJournalState before = State(1000, 1000);
    CJournalState after = before;
    after.cells[123456] = 5;
    std::vector<uint8_t> delta;
    AppendEditRecord(before, after, 1, delta);
    EXPECT_LT(delta.size(), 200u);

    for (size_t i = 0; i < after.cells.size(); i += 2) after.cells[i] = 1;  // every other cell
    std::vector<uint8_t> scattered;
    AppendEditRecord(before, after, 1, scattered);
    EXPECT_LE(scattered.size(), SnapshotRecordSize(after));
}

// The same edits read from the raw cells and from the document agree.
TEST(JournalFormat, CaptureAndApplyKeepTheWalkRangeAndLeaveTheRest) {
    auto doc = std::make_unique<CTessellorDoc>();
    doc->m_mapWidth = 2;
    doc->m_mapHeight = 3;
    doc->SetCell(2, 3, 11);
    doc->SetCell(3, 0, 99);  // outside the walk range
    doc->SetPathName("/a/b.map");
    doc->SetTitle("b.map");
    CJournalState s;
    CaptureJournalState(*doc, "/a/chips.bmp", 5, s);
    EXPECT_EQ(s.cells.size(), 12u);
    EXPECT_EQ(s.cells[11], 11);

    auto restored = std::make_unique<CTessellorDoc>();
    restored->SetCell(5, 5, 7);
    ASSERT_TRUE(ApplyJournalState(s, *restored));
    EXPECT_EQ(restored->m_mapWidth, 2u);
    EXPECT_EQ(restored->Cell(2, 3), 11);
    EXPECT_EQ(restored->Cell(3, 0), 0);
    EXPECT_EQ(restored->Cell(5, 5), 7);
    EXPECT_EQ(restored->GetPathName(), "/a/b.map");
    EXPECT_EQ(restored->GetTitle(), "b.map");

    s.cells.pop_back();
    EXPECT_FALSE(ApplyJournalState(s, *restored));
}

// Cutting a journal anywhere gives the state of the last record wholly before the cut.
TEST(JournalReader, CutAnywhereGivesTheLastWholeRecord) {
    std::vector<CJournalState> states{State(4, 4)};
    for (uint16_t v = 1; v <= 3; ++v) {
        CJournalState s = states.back();
        s.cells[v * 3] = v;
        s.editTimeMs += v;
        states.push_back(s);
    }
    const std::vector<uint8_t> whole = Journal(states);
    std::vector<size_t> ends{JOURNAL_HEADER_SIZE};
    {
        std::vector<uint8_t> prefix;
        AppendJournalHeader(REGION, prefix);
        for (size_t i = 0; i < states.size(); ++i) {
            if (i == 0)
                AppendSnapshotRecord(states[0], 1, prefix);
            else
                AppendEditRecord(states[i - 1], states[i], 1, prefix);
            ends.push_back(prefix.size());
        }
    }
    for (size_t cut = JOURNAL_HEADER_SIZE; cut <= whole.size(); ++cut) {
        const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + long(cut));
        size_t whole_records = 0;
        while (whole_records + 1 < ends.size() && ends[whole_records + 1] <= cut) ++whole_records;
        const CJournalReadResult read = Read(bytes);
        SCOPED_TRACE("cut at " + std::to_string(cut));
        EXPECT_EQ(read.records, whole_records);
        EXPECT_EQ(read.goodBytes, ends[whole_records]);
        EXPECT_EQ(read.tailDropped, cut != ends[whole_records]);
        if (whole_records == 0) {
            EXPECT_EQ(read.error, JournalError::NoRecord);
        } else {
            ASSERT_TRUE(read.ok());
            EXPECT_TRUE(read.state == states[whole_records - 1]);
        }
    }
}

// Damage of each kind: what is still read, and why the rest is not.
TEST(JournalReader, DamagedJournals) {
    const CJournalState first = State(2, 2, 1);
    CJournalState second = first;
    second.cells[4] = 42;
    const std::vector<uint8_t> good = Journal({first, second});
    const size_t secondAt = JOURNAL_HEADER_SIZE + SnapshotRecordSize(first);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        JournalError error;
        size_t records;
    };
    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    std::vector<uint8_t> regionZero = good;
    std::fill(regionZero.begin() + 12, regionZero.begin() + 16, 0);
    std::vector<uint8_t> trailingJunk = good;
    trailingJunk.insert(trailingJunk.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    std::vector<uint8_t> deltaFirst;
    AppendJournalHeader(REGION, deltaFirst);
    AppendEditRecord(first, second, 1, deltaFirst);
    CJournalState zeroChip = first;
    zeroChip.chipWidth = 0;
    std::vector<uint8_t> zeroChipBytes = Journal({zeroChip});
    CJournalState offGrid = State(1023, 0);
    std::vector<uint8_t> offGridBytes = Journal({offGrid});

    const std::vector<Case> cases{
        {"empty", {}, JournalError::Empty, 0},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 5),
         JournalError::NotJournal, 0},
        {"wrong magic", with(0, 'X'), JournalError::NotJournal, 0},
        {"wrong version", with(8, 2), JournalError::Version, 0},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + JOURNAL_HEADER_SIZE),
         JournalError::NoRecord, 0},
        {"region size 0", regionZero, JournalError::NotJournal, 0},
        {"bad checksum in the first record", with(JOURNAL_HEADER_SIZE + 30, 0x77),
         JournalError::NoRecord, 0},
        {"bad checksum in the second record", with(good.size() - 1, 0x77), JournalError::None, 1},
        {"second record's length too long", with(secondAt + 2, 0x10), JournalError::None, 1},
        {"bytes after the last record", trailingJunk, JournalError::None, 2},
        {"delta first", deltaFirst, JournalError::NoRecord, 0},
        {"chip width 0", zeroChipBytes, JournalError::NoRecord, 0},
        {"map off the grid", offGridBytes, JournalError::NoRecord, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CJournalReadResult read = Read(c.bytes);
        EXPECT_EQ(read.error, c.error) << DescribeJournalError(read.error);
        EXPECT_EQ(read.records, c.records);
        if (c.records == 1) {
            EXPECT_TRUE(read.state == first);
        } else if (c.records == 2) {
            EXPECT_TRUE(read.state == second);
        }
    }
}

// A delta whose size does not match the map before it, or whose runs leave the map, ends the
// reading there even with a good checksum, and leaves the state as the record before left it.
TEST(JournalReader, DeltaThatDoesNotFitIsRefusedWhole) {
    const CJournalState first = State(8, 8);
    CJournalState second = first;
    second.cells[0] = 1;
    second.cells[40] = 2;

    std::vector<uint8_t> otherSize = Journal({first});
    CJournalState grownAfter = State(3, 2);
    grownAfter.cells[0] = 3;
    AppendEditRecord(State(3, 2), grownAfter, 1, otherSize);

    // The second run's start moved past the last cell, the checksum made again to match.
    std::vector<uint8_t> offMap = Journal({first, second});
    const size_t deltaAt = JOURNAL_HEADER_SIZE + SnapshotRecordSize(first);
    const size_t payloadAt = deltaAt + JOURNAL_RECORD_HEAD_SIZE;
    const size_t runsAt = payloadAt + 29 + 12 + first.pathName.size() + first.title.size() +
                          first.chipSheetPath.size();
    const size_t secondRunAt = runsAt + 4 + 8 + 2;
    ASSERT_EQ(offMap[runsAt], 2);  // two runs: cell 0 and cell 40
    offMap[secondRunAt] = 81;      // cell 81 of 81 cells
    const uint32_t crc =
        Crc32c(&offMap[payloadAt], offMap.size() - payloadAt, Crc32c(&offMap[deltaAt], 4));
    for (int i = 0; i < 4; ++i) offMap[deltaAt + 4 + size_t(i)] = uint8_t(crc >> (8 * i));

    for (const std::vector<uint8_t>& bytes : {otherSize, offMap}) {
        const CJournalReadResult read = Read(bytes);
        EXPECT_EQ(read.records, 1u);
        EXPECT_TRUE(read.tailDropped);
        EXPECT_TRUE(read.state == first);
    }
}

// The region with the newer good chain is read. A snapshot torn while it went over the other
// region leaves the older chain standing; records of an older generation after a chain are
// what the region held before and end it.
TEST(JournalReader, TakesTheNewestGoodRegion) {
    CJournalState a = State(3, 3, 1);
    CJournalState b = a;
    b.cells[2] = 2;
    CJournalState c = b;
    c.cells[5] = 3;
    CJournalState d = c;
    d.cells[6] = 4;
    constexpr uint32_t region = 4096;

    // Region 0: a, then b (generation 1). Region 1: c, then d (generation 2), then a stale
    // record of generation 1 left from an earlier turn.
    std::vector<uint8_t> bytes;
    AppendJournalHeader(region, bytes);
    AppendSnapshotRecord(a, 1, bytes);
    AppendEditRecord(a, b, 1, bytes);
    bytes.resize(JOURNAL_HEADER_SIZE + region);
    const size_t secondAt = bytes.size();
    AppendSnapshotRecord(c, 2, bytes);
    AppendEditRecord(c, d, 2, bytes);
    AppendEditRecord(d, a, 1, bytes);

    CJournalReadResult read = Read(bytes);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.generation, 2u);
    EXPECT_EQ(read.records, 2u);
    EXPECT_TRUE(read.tailDropped);
    EXPECT_TRUE(read.state == d);

    std::vector<uint8_t> torn = bytes;
    torn[secondAt + 40] ^= 0xFF;
    read = Read(torn);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.generation, 1u);
    EXPECT_TRUE(read.state == b);

    // A second region cut inside its first record leaves the first region's chain.
    read = Read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(secondAt + 20)));
    EXPECT_TRUE(read.state == b);
}
