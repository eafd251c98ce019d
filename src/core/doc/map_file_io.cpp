// File-name wrappers of the .map reader and writer.
#include <vector>

#include "core/doc/atomic_file.h"
#include "core/doc/map_file.h"
#include "core/doc/map_file_reader.h"

namespace {

// A refusal without a MapError of its own becomes CannotWrite, so a failed save never comes back
// as MapError::None.
MapError WriteErrorOf(WriteRefusal refusal) {
    switch (refusal) {
        case WriteRefusal::NoPipeReader:
            return MapError::NoPipeReader;
        case WriteRefusal::FolderNotWritable:
            return MapError::FolderNotWritable;
        default:
            return MapError::CannotWrite;
    }
}

}  // namespace

MapResult LoadMapFile(CTessellorDoc& doc, const std::string& path) {
    CMapFileReader reader;
    return reader.Load(doc, path);
}

MapResult SaveMapFile(const CTessellorDoc& doc, const std::string& path,
                      const WriteOptions& options) {
    const std::vector<uint8_t> bytes = WriteMapBytes(doc);
    CAtomicFile out(path, options);
    MapResult result;
    // Commit runs only after a complete Write. When either fails, the destructor of out removes
    // the temporary file on return.
    if (!out.Write(bytes.data(), bytes.size()) || !out.Commit()) {
        result.error = WriteErrorOf(out.Refusal());
        result.systemMessage = out.ErrorString();
    }
    // Commit settles the stamp, so it is read last.
    result.stamp = out.WrittenStamp();
    return result;
}
