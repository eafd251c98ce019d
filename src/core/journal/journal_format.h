#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/journal/journal_state.h"

// A journal file: a header (magic and version), then records. Each record is its payload's
// length (4 bytes), a CRC-32 over that length and the payload (4 bytes), and the payload: a
// kind, the edit's time, W, H, the chip size, the path name, title and chip sheet path, then
// the cells. A snapshot holds every cell of the walk range; a delta holds runs of the cells
// that changed since the record before it, whose W and H it shares. Integers are
// little-endian.
constexpr uint8_t JOURNAL_MAGIC[8] = {'T', 'E', 'S', 'S', 'J', 'R', 'N', 'L'};
constexpr uint32_t JOURNAL_VERSION = 1;
constexpr size_t JOURNAL_HEADER_SIZE = 12;
constexpr size_t JOURNAL_RECORD_HEAD_SIZE = 8;
// No record the writer makes comes near this; a reader refuses longer ones unread.
constexpr uint32_t JOURNAL_MAX_PAYLOAD = 16u << 20;

enum class JournalRecordKind : uint8_t { Snapshot = 1, Delta = 2 };

void AppendJournalHeader(std::vector<uint8_t>& out);

// Appends a snapshot record of state.
void AppendSnapshotRecord(const CJournalState& state, std::vector<uint8_t>& out);

// Appends the record that takes a reader from `before` to `after`: a delta when both have the
// same W and H and the delta is the smaller, else a snapshot.
void AppendEditRecord(const CJournalState& before, const CJournalState& after,
                      std::vector<uint8_t>& out);

// The length of the snapshot record of state, without making it.
size_t SnapshotRecordSize(const CJournalState& state);
