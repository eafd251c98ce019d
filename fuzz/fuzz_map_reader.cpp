// Outside bytes read as a .map file: a refused file changes nothing, an accepted one saves
// back to exactly the bytes it was read from.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/doc/map_file.h"
#include "core/doc/tessellor_doc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CTessellorDoc* doc = new CTessellorDoc();
    doc->m_mapWidth = 3;
    doc->m_mapHeight = 4;
    doc->SetCell(GRID_SIZE - 1, GRID_SIZE - 1, 0x5A5A);

    const MapResult checked = CheckMapBytes(data, size);
    const MapResult read = ReadMapBytes(*doc, data, size);
    if (checked.error != read.error) std::abort();
    if (!read.ok()) {
        if (doc->m_mapWidth != 3 || doc->m_mapHeight != 4) std::abort();
        if (DescribeMapError(read).empty()) std::abort();
        return 0;
    }
    if (doc->m_mapWidth >= GRID_SIZE || doc->m_mapHeight >= GRID_SIZE) std::abort();
    const std::vector<uint8_t> saved = WriteMapBytes(*doc);
    if (saved.size() > size || std::memcmp(saved.data(), data, saved.size()) != 0) std::abort();
    // The last grid cell lies in the walk range only for a 1022 x 1022 map.
    const bool wholeGrid = doc->m_mapWidth == GRID_SIZE - 1 && doc->m_mapHeight == GRID_SIZE - 1;
    if (!wholeGrid && doc->Cell(GRID_SIZE - 1, GRID_SIZE - 1) != 0x5A5A) std::abort();
    return 0;
}
