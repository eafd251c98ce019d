#pragma once

#include <cstddef>
#include <cstdint>

#include "core/clipboard/map_block.h"

class CTessellorDoc;

// As PasteMapBlock, and a paste that wrote cells becomes one action of the edit history (its
// cells with their old values), so undo takes it back and redo puts it back. `wrote` tells
// whether any cell was written.
BlockPaste PasteMapBlockAsAction(CTessellorDoc& doc, const uint8_t* data, size_t size, uint32_t tx,
                                 uint32_t ty, bool& wrote);
