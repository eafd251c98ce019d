#include "cli/load_map.h"

#include "cli/output_file.h"
#include "core/doc/map_file.h"
#include "core/doc/tessellor_doc.h"

// Gives the caller sole ownership of a loaded document; after a failed load the document is freed
// here.
std::unique_ptr<CTessellorDoc> LoadMapOrRefuse(const std::string& path) {
    auto doc = std::make_unique<CTessellorDoc>();
    const MapResult result = LoadMapFile(*doc, path);
    if (!result.ok()) {
        Refuse(path, DescribeMapError(result));
        return nullptr;
    }
    return doc;
}
