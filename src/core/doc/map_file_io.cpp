// File-name wrappers of the .map reader and writer.
#include <vector>

#include "core/doc/atomic_file.h"
#include "core/doc/map_file.h"
#include "core/doc/map_file_reader.h"

// Joins the byte conversion to named files. Loading uses a reader that lives for one call, so its
// buffer goes on return. Saving builds every byte before the target is opened, and reports success
// only when both the write and the commit succeed.
MapResult LoadMapFile(CTessellorDoc& doc, const std::string& path) {
    CMapFileReader reader;
    return reader.Load(doc, path);
}

MapResult SaveMapFile(const CTessellorDoc& doc, const std::string& path,
                      const WriteOptions& options) {
    const std::vector<uint8_t> bytes = WriteMapBytes(doc);
    CAtomicFile out(path, options);
    MapResult result;
    if (!out.Write(bytes.data(), bytes.size()) || !out.Commit()) {
        result.error = out.Refusal() == WriteRefusal::NoPipeReader ? MapError::NoPipeReader
                                                                   : MapError::CannotWrite;
        result.systemMessage = out.ErrorString();
    }
    return result;
}
