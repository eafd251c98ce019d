#pragma once

#include <string>

// Where journals live, by the desktop's base-directory convention: $XDG_STATE_HOME/tessellor
// when that is an absolute path, else HOME/.local/state/tessellor. Empty when there is neither.
std::string JournalFolder(const char* xdgStateHome, const char* home);

// The user's home folder: $HOME (given as home) when it is set and not empty, else the one of
// the user's password entry; empty when there is none.
std::string UserHomeFolder(const char* home);

enum class FolderSafety {
    Missing,  // nothing there yet (or no folder), so nothing to read
    Safe,     // the user's own, writable by nobody else
    Unsafe,   // another user's, or writable by others and not ours to mend
};

// Whether folder may hold this user's journals, as ssh judges its folder. A folder of the
// user's own is made 0700 first, so one that others could write is mended, not refused.
FolderSafety SecureJournalFolder(const std::string& folder);

// Makes the folder (and its missing parents, 0700) and secures it; true when it may hold
// journals. On failure errno says why (EPERM for an unsafe folder).
bool MakeJournalFolder(const std::string& folder);

// A fresh file name for this process's journal: journal-PID-RANDOM.tjl.
std::string NewJournalName();

// Whether a file name is one of a journal's.
bool IsJournalName(const std::string& name);
