// Outside bytes pasted as a map block at a target taken from the first four bytes; then the
// pasted area copied back must give the same cells.
#include <cstdint>
#include <cstdlib>

#include "core/clipboard/map_block.h"
#include "core/doc/tessellor_doc.h"

namespace {
uint16_t LE16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CTessellorDoc* doc = new CTessellorDoc();
    if (size < 4) return 0;
    // Targets up to 1100 reach past the grid's edge.
    const uint32_t tx = LE16(data) % 1100;
    const uint32_t ty = LE16(data + 2) % 1100;
    const uint8_t* block = data + 4;
    const size_t blockSize = size - 4;

    const BlockPaste pasted = PasteMapBlock(*doc, block, blockSize, tx, ty);
    if (pasted != BlockPaste::Pasted) return 0;
    const uint32_t w = LE16(block);
    const uint32_t h = LE16(block + 2);
    if (w == 0 || h == 0 || tx >= GRID_SIZE || ty >= GRID_SIZE) return 0;

    doc->m_mapWidth = doc->m_mapHeight = GRID_SIZE - 1;
    doc->m_selStartX = int32_t(tx);
    doc->m_selStartY = int32_t(ty);
    doc->m_selEndX = int32_t(tx + w - 1);
    doc->m_selEndY = int32_t(ty + h - 1);
    std::vector<uint8_t> copy;
    if (!BuildMapBlock(*doc, copy)) std::abort();
    const uint32_t cw = LE16(copy.data());
    const uint32_t ch = LE16(copy.data() + 2);
    for (uint32_t j = 0; j < ch; ++j)
        for (uint32_t i = 0; i < cw; ++i) {
            const size_t at = 2 * (size_t(i) + size_t(j) * cw);
            if (LE16(copy.data() + 4 + at) != LE16(block + 4 + 2 * (size_t(i) + size_t(j) * w)))
                std::abort();
        }
    return 0;
}
