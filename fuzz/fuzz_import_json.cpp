// needs-qt: feeds arbitrary bytes to the JSON map import's parser, which must answer with a map
// or a reason and never crash, read out of bounds or allocate without limit.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "cli/tmx/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TiledImport map = ReadTiledJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (map.ok()) {
        // A result is only ever whole: sizes within the grid and one cell for each.
        if (map.width >= TMX_MAX_LAYER_TILES || map.height >= TMX_MAX_LAYER_TILES ||
            map.cells.size() != size_t(map.width + 1) * (map.height + 1))
            std::abort();
    } else if (!map.cells.empty()) {
        std::abort();
    }
    return 0;
}
