#pragma once

#include <string>

// Where a save to a path really goes. A link is followed to the file it names, so the save
// replaces that file and the link survives. Anything there that is not a regular file (a
// device, a pipe, a folder) is written in place: renaming over it would replace the node.
struct WriteTarget {
    std::string path;      // the file to replace, or the node to write in place
    bool inPlace = false;  // write through path itself, with no temporary file
    std::string error;     // why the path cannot be resolved (a loop of links); else empty
};

WriteTarget ResolveWriteTarget(const std::string& path);
