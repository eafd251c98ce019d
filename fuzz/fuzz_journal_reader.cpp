// Outside bytes read as a recovery journal: whatever is read is a map the grid can hold, and
// it is written again byte for byte the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/doc/grid.h"
#include "core/journal/journal_format.h"
#include "core/journal/journal_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CJournalReadResult read = ReadJournal(data, size);
    const CJournalState& state = read.state;
    if (!read.ok()) {
        if (!state.cells.empty()) std::abort();
        return 0;
    }
    if (state.width >= GRID_SIZE || state.height >= GRID_SIZE) std::abort();
    if (state.cells.size() != (size_t(state.width) + 1) * (size_t(state.height) + 1)) std::abort();

    // The stamp of an unknown file keeps what it read, so the whole file comes back.
    std::vector<uint8_t> again;
    EncodeJournal(state, again);
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0) std::abort();
    return 0;
}
