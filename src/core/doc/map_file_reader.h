#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/doc/map_file.h"

class CTessellorDoc;

// Reads .map files by name into a buffer it keeps from load to load, so a load after the first
// reads into memory that is already mapped instead of faulting in a fresh 2 MB. Whoever loads
// maps again and again (the editor's document manager) holds one; one thread at a time.
class CMapFileReader {
public:
    // Only a regular file is read, links followed; a folder, a FIFO or a device is refused at
    // once, never waited on. The document changes only when the whole file passes the checks.
    MapResult Load(CTessellorDoc& doc, const std::string& path);

private:
    std::vector<uint8_t> m_bytes;
};
