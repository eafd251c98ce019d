/*
 * Makes a block paste undoable by recording the cells it reaches around the write and pushing them
 * as one action.
 */
#include "core/clipboard/paste_action.h"

#include <algorithm>
#include <memory>

#include "core/doc/little_endian.h"
#include "core/history/block_edit_action.h"
#include "core/history/edit_history.h"

BlockPaste PasteMapBlockAsAction(CTessellorDoc& doc, const uint8_t* data, size_t size, uint32_t tx,
                                 uint32_t ty, bool& wrote) {
    wrote = false;
    if (size < 4) return PasteMapBlock(doc, data, size, tx, ty);
    // The cells the paste reaches: the block cut at the grid, as PasteMapBlock cuts it.
    const uint32_t columns =
        tx < GRID_SIZE ? std::min<uint32_t>(LoadLE16(data), GRID_SIZE - tx) : 0;
    // With ty = GRID_SIZE - 2, a block 5 high gives 2 rows; the test keeps the subtraction from
    // wrapping.
    const uint32_t rows =
        ty < GRID_SIZE ? std::min<uint32_t>(LoadLE16(data + 2), GRID_SIZE - ty) : 0;
    // No cell is reached, so the history gets no empty action, even if the result is Pasted.
    if (columns == 0 || rows == 0) return PasteMapBlock(doc, data, size, tx, ty);
    // Must precede the paste, while the grid still holds the values undo restores.
    auto action = std::make_unique<CBlockEditAction>(tx, ty, columns, rows);
    const BlockPaste result = PasteMapBlock(doc, data, size, tx, ty);
    if (result != BlockPaste::Pasted) return result;
    action->KeepNewValues();
    PushAppliedAction(std::move(action));
    wrote = true;
    return result;
}
