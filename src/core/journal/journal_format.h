#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/journal/journal_state.h"

// A journal file is one whole snapshot of the document: the magic and the version, then the
// edit's time (int64, milliseconds), W, H, the chip width and height (uint32 each), the path
// name, title and chip sheet path (each a uint32 length and its bytes), the map file's disk
// stamp (a uint8, 1 when known, then device and inode as uint64, size and modification time
// in nanoseconds as int64) and the (W + 1) x (H + 1) cells column by column (uint16), all
// little-endian. It is written through the atomic writer, so a file under a journal's name is
// either whole or not there, and needs no checksum.
constexpr uint8_t JOURNAL_MAGIC[8] = {'T', 'E', 'S', 'S', 'J', 'R', 'N', 'L'};
// Version 1 was a journal of two regions of records; it is no longer read.
constexpr uint32_t JOURNAL_VERSION = 2;
constexpr size_t JOURNAL_HEADER_SIZE = 12;

// Appends the journal file of state to out.
void EncodeJournal(const CJournalState& state, std::vector<uint8_t>& out);
