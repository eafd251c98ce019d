#include "core/history/edit_action.h"

#include <algorithm>

#include "core/doc/grid.h"
#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"

// Callers keep cells inside the grid; the checks only make a stray record harmless.

void CCellEditAction::RecordCell(int32_t x, int32_t y, uint16_t value) {
    CTessellorDoc* doc = GetMapDocument();
    if (!doc || !InGrid(x, y)) return;
    m_undoList.push_back({x, y, doc->Cell(uint32_t(x), uint32_t(y))});
    m_applyList.push_back({x, y, value});
}

void CCellEditAction::RecordColumn(int32_t x, int32_t yFirst, int32_t yLast, uint16_t value) {
    CTessellorDoc* doc = GetMapDocument();
    if (!doc || x < 0 || uint32_t(x) >= GRID_SIZE) return;
    const int32_t first = std::max(yFirst, 0);
    const int32_t last = std::min(yLast, int32_t(GRID_SIZE) - 1);
    if (first > last) return;
    Reserve(size_t(last - first) + 1);
    const uint16_t* column = &doc->m_cells[CellIndex(uint32_t(x), 0)];
    // Built in small batches and appended whole, which the compiler turns into block copies.
    constexpr int32_t BATCH = 256;
    CellChange undo[BATCH], apply[BATCH];
    for (int32_t y = first; y <= last; y += BATCH) {
        const int32_t n = std::min(BATCH, last - y + 1);
        for (int32_t i = 0; i < n; ++i) {
            undo[i] = {x, y + i, column[y + i]};
            apply[i] = {x, y + i, value};
        }
        m_undoList.insert(m_undoList.end(), undo, undo + n);
        m_applyList.insert(m_applyList.end(), apply, apply + n);
    }
}

void CCellEditAction::Reserve(size_t records) {
    // Growth stays geometric, so reserving column by column costs no more than appending.
    const size_t needed = m_applyList.size() + records;
    if (needed <= m_applyList.capacity()) return;
    const size_t capacity = std::max(needed, 2 * m_applyList.capacity());
    m_undoList.reserve(capacity);
    m_applyList.reserve(capacity);
}

void CCellEditAction::Undo() {
    CTessellorDoc* doc = GetMapDocument();
    if (!doc) return;
    for (auto it = m_undoList.rbegin(); it != m_undoList.rend(); ++it)
        if (InGrid(it->x, it->y)) doc->SetCell(uint32_t(it->x), uint32_t(it->y), it->value);
}

void CCellEditAction::Apply() { ApplyFrom(0); }

void CCellEditAction::ApplyFrom(size_t first) {
    CTessellorDoc* doc = GetMapDocument();
    if (!doc) return;
    for (size_t i = first; i < m_applyList.size(); ++i) {
        const CellChange& c = m_applyList[i];
        if (InGrid(c.x, c.y)) doc->SetCell(uint32_t(c.x), uint32_t(c.y), c.value);
    }
}
