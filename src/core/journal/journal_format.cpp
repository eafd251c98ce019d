/*
 * Builds a journal's header and records at the end of a caller's buffer. Both record kinds take
 * the same path: BeginRecord leaves room for the head and writes the settings, the caller adds the
 * cells, and FinishRecord fills in the length and checksum once the payload's end is known. Fields
 * carry no tags, so their order here must match ReadSettings and ApplyRecord in
 * journal_reader.cpp.
 */
#include "core/journal/journal_format.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "core/doc/little_endian.h"
#include "core/journal/crc32c.h"

namespace {

// Unchanged cells up to this many between two changed ones stay inside one run: they cost no
// more than the head of a new run (start and count, 8 bytes).
constexpr size_t MERGE_GAP = 4;

// The payload's fixed part: kind, generation, time, W, H, chip width and height.
constexpr size_t FIXED_PAYLOAD = 1 + 4 + 8 + 4 * 4;

constexpr size_t REGION_FACTOR = 4;
constexpr size_t REGION_FLOOR = 128 * 1024;

using Run = std::pair<size_t, size_t>;  // first cell, cell count

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[4];
    StoreLE32(bytes, v);
    out.insert(out.end(), bytes, bytes + 4);
}

void PutString(std::vector<uint8_t>& out, const std::string& text) {
    Put32(out, uint32_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void PutCells(std::vector<uint8_t>& out, const uint16_t* cells, size_t count) {
    const size_t at = out.size();
    out.resize(at + count * 2);
    if (HOST_IS_LITTLE_ENDIAN) {
        // With no cells, out[at] would be one past the end, so the copy is skipped.
        if (count) std::memcpy(&out[at], cells, count * 2);
    } else {
        for (size_t i = 0; i < count; ++i) StoreLE16(&out[at + 2 * i], cells[i]);
    }
}

// The 12 is the three 4-byte string lengths. This must stay equal to what BeginRecord writes, as
// SnapshotRecordSize and so the region size are worked out from it.
size_t SettingsSize(const CJournalState& state) {
    return FIXED_PAYLOAD + 12 + state.pathName.size() + state.title.size() +
           state.chipSheetPath.size();
}

// Reserves the record's head and writes the payload's common part; FinishRecord fills the head.
size_t BeginRecord(const CJournalState& state, JournalRecordKind kind, uint32_t generation,
                   size_t cellBytes, std::vector<uint8_t>& out) {
    // Kept as an offset, not a pointer, because out may move as it grows.
    const size_t head = out.size();
    out.reserve(head + JOURNAL_RECORD_HEAD_SIZE + SettingsSize(state) + cellBytes);
    out.resize(head + JOURNAL_RECORD_HEAD_SIZE);
    out.push_back(uint8_t(kind));
    Put32(out, generation);
    const uint64_t time = uint64_t(state.editTimeMs);
    Put32(out, uint32_t(time));
    Put32(out, uint32_t(time >> 32));
    Put32(out, state.width);
    Put32(out, state.height);
    Put32(out, state.chipWidth);
    Put32(out, state.chipHeight);
    PutString(out, state.pathName);
    PutString(out, state.title);
    PutString(out, state.chipSheetPath);
    return head;
}

// The checksum covers the length and then the payload, stepping over its own 4 bytes, so a damaged
// length is caught as well.
void FinishRecord(size_t head, std::vector<uint8_t>& out) {
    const size_t payload = out.size() - head - JOURNAL_RECORD_HEAD_SIZE;
    StoreLE32(&out[head], uint32_t(payload));
    uint32_t crc = Crc32c(&out[head], 4);
    crc = Crc32c(&out[head + JOURNAL_RECORD_HEAD_SIZE], payload, crc);
    StoreLE32(&out[head + 4], crc);
}

// The runs of cells that differ between a and b (of the same length).
std::vector<Run> ChangedRuns(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    std::vector<Run> runs;
    const size_t n = a.size();
    size_t i = 0;
    while (i < n) {
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        const size_t start = i;
        size_t end = i + 1;  // one past the last changed cell of the run
        // The search window starts again after each changed cell. Changes at cells 10 and 13 give
        // one run of 4 cells from 10; changes at 10 and 30 give two runs of one cell.
        for (size_t j = end; j < n && j - end < MERGE_GAP; ++j)
            if (a[j] != b[j]) end = j + 1;
        runs.emplace_back(start, end - start);
        i = end;
    }
    return runs;
}

}  // namespace

void AppendJournalHeader(uint32_t regionSize, std::vector<uint8_t>& out) {
    out.insert(out.end(), JOURNAL_MAGIC, JOURNAL_MAGIC + sizeof JOURNAL_MAGIC);
    Put32(out, JOURNAL_VERSION);
    Put32(out, regionSize);
}

// A 100 by 100 walk range has 20,000 bytes of cells, and four such snapshots stay below the floor
// of 131,072 bytes, so the floor is used. At 200 by 200 the cells take 80,000 bytes and the region
// is a little over 320,000.
uint32_t JournalRegionSize(const CJournalState& state) {
    return uint32_t(std::max(REGION_FLOOR, REGION_FACTOR * SnapshotRecordSize(state)));
}

size_t SnapshotRecordSize(const CJournalState& state) {
    return JOURNAL_RECORD_HEAD_SIZE + SettingsSize(state) + state.cells.size() * 2;
}

void AppendSnapshotRecord(const CJournalState& state, uint32_t generation,
                          std::vector<uint8_t>& out) {
    const size_t cellBytes = state.cells.size() * 2;
    const size_t head = BeginRecord(state, JournalRecordKind::Snapshot, generation, cellBytes, out);
    PutCells(out, state.cells.data(), state.cells.size());
    FinishRecord(head, out);
}

void AppendEditRecord(const CJournalState& before, const CJournalState& after, uint32_t generation,
                      std::vector<uint8_t>& out) {
    // Cells are stored column by column, so another height moves nearly every index and runs would
    // no longer line up.
    if (before.width != after.width || before.height != after.height ||
        before.cells.size() != after.cells.size()) {
        AppendSnapshotRecord(after, generation, out);
        return;
    }
    const std::vector<Run> runs = ChangedRuns(before.cells, after.cells);
    // Counts 4 bytes for the number of runs, then 8 for each run's head and 2 for each cell: one
    // run of 3 cells makes 18. A tie goes to the snapshot, which needs no earlier record. With no
    // cell changed, the delta still carries the new settings and time.
    size_t cellBytes = 4;
    for (const Run& run : runs) cellBytes += 8 + run.second * 2;
    if (cellBytes >= after.cells.size() * 2) {
        AppendSnapshotRecord(after, generation, out);
        return;
    }
    const size_t head = BeginRecord(after, JournalRecordKind::Delta, generation, cellBytes, out);
    Put32(out, uint32_t(runs.size()));
    for (const Run& run : runs) {
        Put32(out, uint32_t(run.first));
        Put32(out, uint32_t(run.second));
        PutCells(out, &after.cells[run.first], run.second);
    }
    FinishRecord(head, out);
}
