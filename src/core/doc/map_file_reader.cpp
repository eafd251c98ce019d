#include "core/doc/map_file_reader.h"

#include "core/doc/grid.h"
#include "core/doc/read_file.h"

namespace {

// No map the editor accepts is longer; bytes past it are ignored unread.
const uint64_t MAX_MAP_FILE_SIZE = MapFileSize(GRID_SIZE - 1, GRID_SIZE - 1);

}  // namespace

MapResult CMapFileReader::Load(CTessellorDoc& doc, const std::string& path) {
    CFileStamp stamp;
    const ReadResult read =
        ReadRegularFile(path, size_t(MAX_MAP_FILE_SIZE), m_bytes, false, &stamp);
    if (!read.ok()) {
        MapResult result;
        // The reader is not asked to refuse a longer file, so TooLarge stays the map's own.
        result.error = AsRefusal<MapError>(read.refusal);
        result.systemMessage = read.systemMessage;
        return result;
    }
    MapResult result = ReadMapBytes(doc, m_bytes.data(), m_bytes.size());
    if (result.ok()) result.stamp = stamp;
    return result;
}
