// Outside bytes read as a recovery journal: whatever is read is a map the grid can hold, and
// it survives being written as a snapshot and read again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/doc/grid.h"
#include "core/journal/journal_format.h"
#include "core/journal/journal_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CJournalReadResult read = ReadJournal(data, size);
    if (read.goodBytes > size) std::abort();
    if (!read.ok()) {
        if (read.records != 0) std::abort();
        return 0;
    }
    const CJournalState& state = read.state;
    if (state.width >= GRID_SIZE || state.height >= GRID_SIZE) std::abort();
    if (state.cells.size() != (size_t(state.width) + 1) * (size_t(state.height) + 1)) std::abort();

    std::vector<uint8_t> again;
    AppendJournalHeader(JournalRegionSize(state), again);
    AppendSnapshotRecord(state, 1, again);
    const CJournalReadResult reread = ReadJournal(again.data(), again.size());
    if (!reread.ok() || reread.records != 1 || !(reread.state == state)) std::abort();
    return 0;
}
