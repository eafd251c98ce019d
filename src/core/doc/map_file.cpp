/*
 * Converts between a document's cell grid and the bytes of a map. Reading goes through
 * CheckMapBytes, which settles the extents and the length before ReadMapBytes touches the
 * document; writing first cuts the extents to the grid, so its output passes the same check. Both
 * directions copy one column at a time, because bytes and grid share the column order but not the
 * column length.
 */
#include "core/doc/map_file.h"

#include <cstring>

#include "core/doc/atomic_file.h"
#include "core/doc/grid.h"
#include "core/doc/little_endian.h"
#include "core/doc/tessellor_doc.h"

namespace {

constexpr size_t MAP_HEADER_SIZE = 8;
constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Such a file's first bytes always read as a W past the grid, so it is refused anyway; saying
// what it is beats naming a width of billions.
const char* ImageFormatOf(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return "BMP";
    // The size test comes first so that memcmp never reads past a short buffer.
    if (size >= sizeof PNG_SIGNATURE && std::memcmp(data, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0)
        return "PNG";
    return nullptr;
}

}  // namespace

uint64_t MapFileSize(uint32_t width, uint32_t height) {
    // W and H are last indexes, not counts, hence the + 1: W = 16 and H = 16 give 8 + 2 * 17 * 17
    // = 586 bytes.
    return MAP_HEADER_SIZE + 2 * (uint64_t(width) + 1) * (uint64_t(height) + 1);
}

MapResult CheckMapBytes(const uint8_t* data, size_t size) {
    MapResult result;
    if (size < MAP_HEADER_SIZE) {
        result.error = MapError::TooShort;
        // Without a whole header the real length is unknown, so only the 8 header bytes are asked
        // for, and width and height stay 0.
        result.expectedSize = MAP_HEADER_SIZE;
        result.actualSize = size;
        return result;
    }
    result.width = LoadLE32(data);
    result.height = LoadLE32(data + 4);
    // Extents of 1022 each are the largest that pass, which makes the longest map 8 + 2 * 1023 *
    // 1023 = 2093066 bytes.
    if (result.width >= GRID_SIZE || result.height >= GRID_SIZE) {
        result.error = MapError::TooLarge;
        if (const char* format = ImageFormatOf(data, size)) {
            result.error = MapError::Image;
            result.imageFormat = format;
        }
        return result;
    }
    const uint64_t expected = MapFileSize(result.width, result.height);
    if (size < expected) {
        result.error = MapError::TooShort;
        result.expectedSize = expected;
        result.actualSize = size;
    }
    return result;
}

MapResult ReadMapBytes(CTessellorDoc& doc, const uint8_t* data, size_t size) {
    MapResult result = CheckMapBytes(data, size);
    if (!result.ok()) return result;
    doc.m_mapWidth = result.width;
    doc.m_mapHeight = result.height;
    const size_t rows = size_t(result.height) + 1;
    const uint8_t* column = data + MAP_HEADER_SIZE;
    // The stored column has H + 1 cells and the grid column GRID_SIZE, so the two sides advance by
    // different strides. With H = 2, column 1 starts at byte 14 of the data and at m_cells[1023].
    for (uint32_t x = 0; x <= result.width; ++x, column += 2 * rows)
        LoadLE16Array(&doc.m_cells[CellIndex(x, 0)], column, rows);
    return result;
}

std::vector<uint8_t> WriteMapBytes(const CTessellorDoc& doc) {
    // A document whose W or H was set past the grid saves only what the grid holds, so the
    // file stays readable.
    const uint32_t width = LastWalked(doc.m_mapWidth);
    const uint32_t height = LastWalked(doc.m_mapHeight);
    std::vector<uint8_t> bytes(size_t(MapFileSize(width, height)));
    // The header takes the cut extents, not the document's own, so it agrees with the cells that
    // follow: a W of 2000 is stored as 1022.
    StoreLE32(bytes.data(), width);
    StoreLE32(bytes.data() + 4, height);
    const size_t rows = size_t(height) + 1;
    uint8_t* column = bytes.data() + MAP_HEADER_SIZE;
    for (uint32_t x = 0; x <= width; ++x, column += 2 * rows)
        StoreLE16Array(column, &doc.m_cells[CellIndex(x, 0)], rows);
    return bytes;
}

std::string DescribeMapError(const MapResult& result) {
    switch (result.error) {
        case MapError::None:
            return "no error";
        case MapError::CannotOpen:
            return "cannot read the file: " + result.systemMessage;
        case MapError::Folder:
            return "is a folder, not a map file";
        case MapError::NotRegularFile:
            return "is not a regular file (a pipe, a device or a socket)";
        case MapError::TooShort:
            return "file is too short: " + std::to_string(result.actualSize) + " of " +
                   std::to_string(result.expectedSize) + " bytes";
        case MapError::TooLarge:
            return "map is too large: " + std::to_string(result.width) + " x " +
                   std::to_string(result.height) + ", both must be below " +
                   std::to_string(GRID_SIZE);
        case MapError::CannotWrite:
        case MapError::NoPipeReader:
            return "cannot write: " + result.systemMessage;
        case MapError::FolderNotWritable:
            return "cannot write: " +
                   DescribeWriteFailure(WriteRefusal::FolderNotWritable, result.systemMessage);
        case MapError::Image:
            return "is a " + std::string(result.imageFormat) + " image, not a map file";
    }
    return "unknown error";
}
