#include "core/doc/tessellor_doc.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "core/doc/chip_index.h"

namespace {

// The block operator new has just handed out zeroed, for the constructor that follows it.
thread_local const void* t_zeroedBlock = nullptr;

}  // namespace

// The grid is 2 MB. Memory fresh from the system is zero already, and calloc knows when it is;
// left untouched, a page of cells costs nothing until a map reaches it.
void* CTessellorDoc::operator new(std::size_t size) {
    void* block = std::calloc(1, size);
    if (!block) throw std::bad_alloc();
    t_zeroedBlock = block;
    return block;
}

void CTessellorDoc::operator delete(void* block) { std::free(block); }

CTessellorDoc::CTessellorDoc() {
    // Anywhere but from our operator new (on the stack, say) the cells start as garbage.
    if (static_cast<const void*>(this) != t_zeroedBlock)
        std::fill(std::begin(m_cells), std::end(m_cells), uint16_t(0));
    t_zeroedBlock = nullptr;
}

uint16_t CTessellorDoc::SelectedChip() const {
    return ChipIndexAt(m_chipSelLeft, m_chipSelTop, ChipsPerRow(m_chipBitmapWidth, m_chipWidth));
}

void CTessellorDoc::SelectChipByIndex(uint32_t index) {
    ChipPosition chip;
    if (!ChipPositionOf(index, ChipsPerRow(m_chipBitmapWidth, m_chipWidth), chip)) return;
    m_chipSelLeft = m_chipSelRight = int32_t(chip.column);
    m_chipSelTop = m_chipSelBottom = int32_t(chip.row);
    if (m_chipSelectionChanged) m_chipSelectionChanged();
}
