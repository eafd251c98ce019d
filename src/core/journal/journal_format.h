#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/journal/journal_state.h"

// A journal file: a header (magic, version, region size R), then two regions of R bytes each
// (the second may be missing or short). Each region holds a chain of records: a snapshot, then
// the records of the edits after it, all of one generation. The writer appends to one region
// and, when it is full, writes a snapshot of the next generation over the other one, so that
// once both have been filled a write only overwrites bytes the file already has. A reader takes
// the region whose chain has the newer generation and a good first record.
//
// Each record is its payload's length (4 bytes), a CRC-32 over that length and the payload
// (4 bytes), and the payload: a kind, the generation, the edit's time, W, H, the chip size, the
// path name, title and chip sheet path, then the cells. A snapshot holds every cell of the walk
// range; a delta holds runs of the cells that changed since the record before it, whose W and H
// it shares. Integers are little-endian.
constexpr uint8_t JOURNAL_MAGIC[8] = {'T', 'E', 'S', 'S', 'J', 'R', 'N', 'L'};
constexpr uint32_t JOURNAL_VERSION = 1;
constexpr size_t JOURNAL_HEADER_SIZE = 16;
constexpr size_t JOURNAL_RECORD_HEAD_SIZE = 8;
// No record the writer makes comes near this; a reader refuses longer ones unread.
constexpr uint32_t JOURNAL_MAX_PAYLOAD = 16u << 20;

enum class JournalRecordKind : uint8_t { Snapshot = 1, Delta = 2 };

void AppendJournalHeader(uint32_t regionSize, std::vector<uint8_t>& out);

// Appends a snapshot record of state.
void AppendSnapshotRecord(const CJournalState& state, uint32_t generation,
                          std::vector<uint8_t>& out);

// Appends the record that takes a reader from `before` to `after`: a delta when both have the
// same W and H and the delta is the smaller, else a snapshot.
void AppendEditRecord(const CJournalState& before, const CJournalState& after, uint32_t generation,
                      std::vector<uint8_t>& out);

// The length of the snapshot record of state, without making it.
size_t SnapshotRecordSize(const CJournalState& state);

// The region size for a journal of state: a few times its snapshot, but never so little that
// a small map's journal turns over every few edits.
uint32_t JournalRegionSize(const CJournalState& state);
