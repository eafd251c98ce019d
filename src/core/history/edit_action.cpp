#include "core/history/edit_action.h"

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
