#pragma once

#include <string>

// A file being written in a target's folder before it replaces the target. Where the system
// allows (Linux's O_TMPFILE) it has no name while its bytes are written, so a writer killed
// meanwhile leaves nothing behind; elsewhere it is named at once (see temp_name.h). Either way
// the writer holds a lock on it while it lives. Every name is relative to the folder's open
// descriptor, so a temporary fits wherever its target's name does.
struct TempFile {
    int fd = -1;
    std::string name;  // its name in the folder; empty while it has none
};

// Opens a temporary for the target targetName in the folder open as folderFd. On failure fd is
// -1 and errno says why.
TempFile OpenTempFile(int folderFd, const std::string& targetName);

// Gives an unnamed temporary a name in the folder, for the instant before the rename; a named
// one keeps its own. False with errno on failure.
bool NameTempFile(TempFile& temp, int folderFd, const std::string& targetName);

// Makes a rename in the folder survive a crash. True where the file system cannot sync folders.
bool SyncFolder(int folderFd);
