#pragma once

#include <string>

#include "core/doc/write_options.h"

// Where a save to a path really goes. A link is followed to the file it names, so the save
// replaces that file and the link survives. A name of one of this process's open descriptors
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N) means that descriptor, written at its offset and
// never reopened. Anything else that is not a regular file (a device, a pipe, a folder) is
// written in place: renaming over it would replace the node.
struct WriteTarget {
    std::string path;      // the file to replace, or the node to write in place
    bool inPlace = false;  // write through path itself, with no temporary file
    int descriptor = -1;   // an open descriptor of ours to write instead of any path
    std::string error;     // why the path cannot be resolved (a loop of links); else empty
};

WriteTarget ResolveWriteTarget(const std::string& path, const WriteOptions& options = {});
