/*
 * Draws single chips by turning a chip index into a column and row of the sheet and copying that
 * rectangle, or filling it black when the index has no position.
 */
#include "core/view/map_renderer.h"

#include "core/doc/chip_index.h"
#include "core/doc/tessellor_doc.h"
#include "core/view/pixel_ops.h"

void FillBlack(PixelBuffer& dst, const PixelRect& rect) {
    FillBlack64(dst, rect.left, rect.top, rect.right, rect.bottom);
}

void DrawChip(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst, uint16_t index,
              int32_t x, int32_t y) {
    const int64_t cw = doc.m_chipWidth;
    const int64_t ch = doc.m_chipHeight;
    ChipPosition pos;
    if (!ChipPositionOf(index, ChipsPerRow(doc.m_chipBitmapWidth, doc.m_chipWidth), pos)) {
        FillBlack64(dst, x, y, x + cw, y + ch);
        return;
    }
    // With 16 x 16 chips, column 3 of row 2 is copied from (48, 32).
    CopyPixels64(chips, pos.column * cw, pos.row * ch, dst, x, y, cw, ch);
}

void DrawSelectedChip(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst,
                      int32_t x, int32_t y) {
    DrawChip(doc, chips, dst, doc.SelectedChip(), x, y);
}
