#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/doc/file_stamp.h"
#include "core/doc/write_options.h"

class CTessellorDoc;

// A .map file: W and H as little-endian uint32, then (W + 1) x (H + 1) little-endian uint16
// cells column by column. No header, no trailer; bytes after the last cell are ignored.
// CannotOpen, Folder, NotRegularFile and TooLarge are ReadRefusal's (core/doc/read_file.h).
enum class MapError {
    None,
    CannotOpen,
    Folder,
    NotRegularFile,
    TooShort,           // fewer bytes than the header and its cells need
    TooLarge,           // W or H is GRID_SIZE or more
    CannotWrite,        // the file could not be written completely
    NoPipeReader,       // the target is a pipe nobody reads, refused rather than waited on
    FolderNotWritable,  // the target's folder cannot take the temporary file
    Image,              // refused, and the bytes are a BMP or PNG image: a chip sheet, not a map
};

struct MapResult {
    MapError error = MapError::None;
    uint32_t width = 0;            // W from the header, when it was read
    uint32_t height = 0;           // H from the header, when it was read
    uint64_t expectedSize = 0;     // bytes the header asks for (TooShort)
    uint64_t actualSize = 0;       // bytes present (TooShort)
    std::string systemMessage;     // the operating system's reason (CannotOpen, CannotWrite)
    const char* imageFormat = "";  // "BMP" or "PNG" (Image)
    CFileStamp stamp;              // the file read or written, when that succeeded

    bool ok() const { return error == MapError::None; }
};

// 8 + 2 * (W + 1) * (H + 1), in 64 bits so no header can wrap it.
uint64_t MapFileSize(uint32_t width, uint32_t height);

// Checks that the bytes hold a map the editor accepts; changes nothing.
MapResult CheckMapBytes(const uint8_t* data, size_t size);

// Checks, and only when the check passes writes W, H and the cells of the walk range into
// the document. Cells outside the stored range and every other field keep their values.
MapResult ReadMapBytes(CTessellorDoc& doc, const uint8_t* data, size_t size);

// The exact bytes of the document's map.
std::vector<uint8_t> WriteMapBytes(const CTessellorDoc& doc);

// File-name wrappers. Saving writes through CAtomicFile, so a failed save leaves the old file
// whole. Loading is CMapFileReader's with a buffer of its own, for a program that loads once;
// one that loads again and again keeps a CMapFileReader.
MapResult LoadMapFile(CTessellorDoc& doc, const std::string& path);
MapResult SaveMapFile(const CTessellorDoc& doc, const std::string& path,
                      const WriteOptions& options = {});

// One English phrase for the command-line tool, e.g. "file is too short: 100 of 586 bytes".
std::string DescribeMapError(const MapResult& result);
