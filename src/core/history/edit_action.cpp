#include "core/history/edit_action.h"

#include <algorithm>

#include "core/doc/grid.h"
#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"

// Records are never merged, even when one continues the last: ApplyFrom counts records, and a
// merged one would hide its new cells from the next call. A column is contiguous in m_cells,
// so each record's old values are one block copy and its apply one fill.

void CCellEditAction::RecordCell(int32_t x, int32_t y, uint16_t value) {
    RecordColumn(x, y, y, value);
}

void CCellEditAction::RecordColumn(int32_t x, int32_t yFirst, int32_t yLast, uint16_t value) {
    CTessellorDoc* doc = GetMapDocument();
    if (!doc || x < 0 || uint32_t(x) >= GRID_SIZE) return;
    const int32_t first = std::max(yFirst, 0);
    const int32_t last = std::min(yLast, int32_t(GRID_SIZE) - 1);
    if (first > last) return;
    const uint16_t count = uint16_t(last - first + 1);
    Reserve(count);
    const uint16_t* column = &doc->m_cells[CellIndex(uint32_t(x), uint32_t(first))];
    m_undoList.insert(m_undoList.end(), column, column + count);
    // Set in place: a record built aside and copied in stalled on its own stores, which took
    // a tenth of a whole fill's time.
    CellChange& record = m_applyList.emplace_back();
    record.x = x;
    record.y = first;
    record.count = count;
    record.value = value;
}

void CCellEditAction::Reserve(size_t cells) {
    // Growth stays geometric, so reserving column by column costs no more than appending.
    const size_t needed = m_undoList.size() + cells;
    if (needed <= m_undoList.capacity()) return;
    m_undoList.reserve(std::max(needed, 2 * m_undoList.capacity()));
}

void CCellEditAction::Undo() {
    CTessellorDoc* doc = GetMapDocument();
    if (!doc) return;
    size_t end = m_undoList.size();
    for (auto it = m_applyList.rbegin(); it != m_applyList.rend(); ++it) {
        uint16_t* cells = &doc->m_cells[CellIndex(uint32_t(it->x), uint32_t(it->y))];
        end -= it->count;
        // Most records are single cells (a pen stroke); a call per cell would cost more.
        if (it->count == 1)
            *cells = m_undoList[end];
        else
            std::copy_n(&m_undoList[end], it->count, cells);
    }
}

void CCellEditAction::Apply() { ApplyFrom(0); }

void CCellEditAction::ApplyFrom(size_t first) {
    CTessellorDoc* doc = GetMapDocument();
    if (!doc) return;
    for (size_t i = first; i < m_applyList.size(); ++i) {
        const CellChange& r = m_applyList[i];
        uint16_t* cells = &doc->m_cells[CellIndex(uint32_t(r.x), uint32_t(r.y))];
        if (r.count == 1)
            *cells = r.value;
        else
            std::fill_n(cells, r.count, r.value);
    }
}
