#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/journal/journal_state.h"

// Why a journal gives nothing to restore.
enum class JournalError {
    None,
    Empty,       // no bytes at all
    NotJournal,  // the magic is wrong or the header is cut
    Version,     // a version this program does not read
    NoRecord,    // not one whole, good record (a snapshot) after the header
};

struct CJournalReadResult {
    JournalError error = JournalError::None;
    CJournalState state;      // the document as of the last good record
    uint32_t generation = 0;  // of the chain read
    size_t records = 0;       // the good records of that chain
    size_t goodBytes = 0;     // where its last good record ends
    // Bytes in that chain's region after it were cut, damaged or left from before.
    bool tailDropped = false;

    bool ok() const { return error == JournalError::None; }
};

// Reads a journal from bytes in memory (see journal_format.h): of the region with the newest
// good chain, everything up to the last whole record whose checksum and contents are good. A
// record that is cut short, fails its checksum or does not fit the records before it ends the
// reading there; what came before it stands.
CJournalReadResult ReadJournal(const uint8_t* data, size_t size);

// One English phrase for the error, for logs and tests.
std::string DescribeJournalError(JournalError error);
