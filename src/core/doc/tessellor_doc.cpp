/*
 * Converts the palette selection to a chip index and back, both ways with the same count of chips
 * per bitmap row.
 */
#include "core/doc/tessellor_doc.h"

#include "core/doc/chip_index.h"

CTessellorDoc::CTessellorDoc() = default;

uint16_t CTessellorDoc::SelectedChip() const {
    return ChipIndexAt(m_chipSelLeft, m_chipSelTop, ChipsPerRow(m_chipBitmapWidth, m_chipWidth));
}

void CTessellorDoc::SelectChipByIndex(uint32_t index) {
    ChipPosition chip;
    if (!ChipPositionOf(index, ChipsPerRow(m_chipBitmapWidth, m_chipWidth), chip)) return;
    m_chipSelLeft = m_chipSelRight = int32_t(chip.column);
    m_chipSelTop = m_chipSelBottom = int32_t(chip.row);
    // Called last, so the hook sees all four edges updated.
    if (m_chipSelectionChanged) m_chipSelectionChanged();
}
