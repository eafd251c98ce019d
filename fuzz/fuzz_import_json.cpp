// needs-qt: feeds arbitrary bytes to the JSON map import's parser, which must answer with a map
// or a reason and never crash, read out of bounds or allocate without limit.
#include <QByteArray>
#include <cstdint>

#include "cli/tmx/json_reader.h"
#include "tiled_import_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AbortUnlessWhole(ReadTiledJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))));
    return 0;
}
