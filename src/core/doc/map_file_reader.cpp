#include "core/doc/map_file_reader.h"

#include "core/doc/grid.h"
#include "core/doc/read_file.h"

namespace {

// No map the editor accepts is longer; bytes past it are ignored unread.
const uint64_t MAX_MAP_FILE_SIZE = MapFileSize(GRID_SIZE - 1, GRID_SIZE - 1);

MapError MapErrorOf(ReadRefusal refusal) {
    switch (refusal) {
        case ReadRefusal::None:
            return MapError::None;
        case ReadRefusal::Folder:
            return MapError::Folder;
        case ReadRefusal::NotRegularFile:
            return MapError::NotRegularFile;
        case ReadRefusal::CannotOpen:
        case ReadRefusal::TooLarge:  // not asked for: a longer file is cut
            break;
    }
    return MapError::CannotOpen;
}

}  // namespace

MapResult CMapFileReader::Load(CTessellorDoc& doc, const std::string& path) {
    const ReadResult read = ReadRegularFile(path, size_t(MAX_MAP_FILE_SIZE), m_bytes);
    if (!read.ok()) {
        MapResult result;
        result.error = MapErrorOf(read.refusal);
        result.systemMessage = read.systemMessage;
        return result;
    }
    return ReadMapBytes(doc, m_bytes.data(), m_bytes.size());
}
