#pragma once

#include <cstdint>
#include <string>

// What a file on disk was when this program last read or wrote it, so a later write can tell
// whether somebody else changed it in between (another editor, a script, a checkout).
struct CFileStamp {
    bool known = false;  // false: no file was read or written, or it could not be looked at
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t mtimeNs = 0;  // modification time, nanoseconds since 1970 UTC
};

bool operator==(const CFileStamp& a, const CFileStamp& b);
inline bool operator!=(const CFileStamp& a, const CFileStamp& b) { return !(a == b); }

// The stamp of the file that path names, links followed; unknown when it cannot be looked at.
CFileStamp ReadFileStamp(const std::string& path);
// The stamp of an open file.
CFileStamp ReadDescriptorStamp(int fd);

// Whether the file at path is no longer the one a document last read or wrote (last). An
// unknown stamp (a new map) and a file that is gone have nothing to lose and count as unchanged.
bool ChangedOnDisk(const CFileStamp& last, const std::string& path);
