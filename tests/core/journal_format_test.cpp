#include "core/journal/journal_format.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/doc/tessellor_doc.h"
#include "core/journal/crc32.h"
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

std::vector<uint8_t> Journal(const std::vector<CJournalState>& states) {
    std::vector<uint8_t> bytes;
    AppendJournalHeader(bytes);
    for (size_t i = 0; i < states.size(); ++i) {
        if (i == 0)
            AppendSnapshotRecord(states[0], bytes);
        else
            AppendEditRecord(states[i - 1], states[i], bytes);
    }
    return bytes;
}

CJournalReadResult Read(const std::vector<uint8_t>& bytes) {
    return ReadJournal(bytes.data(), bytes.size());
}

}  // namespace

TEST(JournalCrc32, MatchesTheZipCheckValue) {
    const std::string text = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0xCBF43926u);
    // Continued over two halves it gives the same value.
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(Crc32(p + 4, 5, Crc32(p, 4)), 0xCBF43926u);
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
    AppendEditRecord(before, after, delta);
    EXPECT_LT(delta.size(), 200u);

    for (size_t i = 0; i < after.cells.size(); i += 2) after.cells[i] = 1;  // every other cell
    std::vector<uint8_t> scattered;
    AppendEditRecord(before, after, scattered);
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
        AppendJournalHeader(prefix);
        for (size_t i = 0; i < states.size(); ++i) {
            if (i == 0)
                AppendSnapshotRecord(states[0], prefix);
            else
                AppendEditRecord(states[i - 1], states[i], prefix);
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
    std::vector<uint8_t> trailingJunk = good;
    trailingJunk.insert(trailingJunk.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    std::vector<uint8_t> deltaFirst;
    AppendJournalHeader(deltaFirst);
    AppendEditRecord(first, second, deltaFirst);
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
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12),
         JournalError::NoRecord, 0},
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
    AppendEditRecord(State(3, 2), grownAfter, otherSize);

    // The second run's start moved past the last cell, the checksum made again to match.
    std::vector<uint8_t> offMap = Journal({first, second});
    const size_t deltaAt = JOURNAL_HEADER_SIZE + SnapshotRecordSize(first);
    const size_t payloadAt = deltaAt + JOURNAL_RECORD_HEAD_SIZE;
    const size_t runsAt = payloadAt + 25 + 12 + first.pathName.size() + first.title.size() +
                          first.chipSheetPath.size();
    const size_t secondRunAt = runsAt + 4 + 8 + 2;
    ASSERT_EQ(offMap[runsAt], 2);  // two runs: cell 0 and cell 40
    offMap[secondRunAt] = 81;      // cell 81 of 81 cells
    const uint32_t crc =
        Crc32(&offMap[payloadAt], offMap.size() - payloadAt, Crc32(&offMap[deltaAt], 4));
    for (int i = 0; i < 4; ++i) offMap[deltaAt + 4 + size_t(i)] = uint8_t(crc >> (8 * i));

    for (const std::vector<uint8_t>& bytes : {otherSize, offMap}) {
        const CJournalReadResult read = Read(bytes);
        EXPECT_EQ(read.records, 1u);
        EXPECT_TRUE(read.tailDropped);
        EXPECT_TRUE(read.state == first);
    }
}
