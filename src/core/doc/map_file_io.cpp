// File-name wrappers of the .map reader and writer.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/doc/atomic_file.h"
#include "core/doc/grid.h"
#include "core/doc/map_file.h"

namespace {

// No map the editor accepts is longer; bytes past it are ignored unread.
const uint64_t MAX_MAP_FILE_SIZE = MapFileSize(GRID_SIZE - 1, GRID_SIZE - 1);

MapResult CannotOpen() {
    MapResult result;
    result.error = MapError::CannotOpen;
    result.systemMessage = std::strerror(errno ? errno : EIO);
    return result;
}

long FileSizeHint(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f);
    if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
    return size;
}

}  // namespace

MapResult LoadMapFile(CTessellorDoc& doc, const std::string& path) {
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return CannotOpen();
    const long hint = FileSizeHint(file.get());
    const size_t capacity = size_t(
        hint >= 0 && uint64_t(hint) < MAX_MAP_FILE_SIZE ? uint64_t(hint) : MAX_MAP_FILE_SIZE);
    // Kept from load to load and only grown, so a load reads into memory that is already
    // mapped instead of page-faulting in a fresh 2 MB. Loads run on one thread.
    static std::vector<uint8_t> bytes;
    if (bytes.size() < capacity) bytes.resize(capacity);
    size_t size = 0;
    while (size < capacity) {
        const size_t got = std::fread(bytes.data() + size, 1, capacity - size, file.get());
        if (got == 0) break;
        size += got;
    }
    if (std::ferror(file.get())) return CannotOpen();
    return ReadMapBytes(doc, bytes.data(), size);
}

MapResult SaveMapFile(const CTessellorDoc& doc, const std::string& path) {
    const std::vector<uint8_t> bytes = WriteMapBytes(doc);
    CAtomicFile out(path);
    MapResult result;
    if (!out.Write(bytes.data(), bytes.size()) || !out.Commit()) {
        result.error = MapError::CannotWrite;
        result.systemMessage = out.ErrorString();
    }
    return result;
}
