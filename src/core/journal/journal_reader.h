#pragma once

#include <cstddef>
#include <cstdint>

#include "core/journal/journal_state.h"

// Why a journal gives nothing to restore.
enum class JournalError {
    None,
    NotJournal,  // empty, cut inside the header, or the magic is wrong
    Version,     // a version this program does not read (the two-region journals among them)
    Damaged,     // cut short, too long, or a value out of range
};

struct CJournalReadResult {
    JournalError error = JournalError::None;
    CJournalState state;

    bool ok() const { return error == JournalError::None; }
};

// Reads a journal file from bytes in memory (see journal_format.h). Only a whole snapshot of
// a map the grid can hold is read; anything else gives an error and an empty state.
CJournalReadResult ReadJournal(const uint8_t* data, size_t size);
