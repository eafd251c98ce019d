/*
 * Copies a rectangle of the document's grid into one buffer before an edit and another after it,
 * then puts either back whole, looking the document up afresh for each copy.
 */
#include "core/history/block_edit_action.h"

#include <algorithm>

#include "core/doc/grid.h"
#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"

CBlockEditAction::CBlockEditAction(uint32_t left, uint32_t top, uint32_t columns, uint32_t rows)
    : m_left(left), m_top(top), m_columns(columns), m_rows(rows) {
    Read(left, top, columns, rows, m_oldValues);
}

void CBlockEditAction::KeepNewValues() { Read(m_left, m_top, m_columns, m_rows, m_newValues); }

void CBlockEditAction::Undo() { Write(m_oldValues); }

void CBlockEditAction::Apply() { Write(m_newValues); }

// A column of the block is contiguous in the grid, so each is one copy.
void CBlockEditAction::Read(uint32_t left, uint32_t top, uint32_t columns, uint32_t rows,
                            std::vector<uint16_t>& values) {
    values.clear();
    const CTessellorDoc* doc = GetMapDocument();
    if (!doc) return;
    values.resize(size_t(columns) * rows);
    for (uint32_t i = 0; i < columns; ++i) {
        const uint16_t* column = &doc->m_cells[CellIndex(left + i, top)];
        // With 3 rows, column 2 fills values[6] to values[8]; Write relies on the same layout.
        std::copy_n(column, rows, &values[size_t(i) * rows]);
    }
}

void CBlockEditAction::Write(const std::vector<uint16_t>& values) const {
    CTessellorDoc* doc = GetMapDocument();
    // The new values are empty until KeepNewValues has run; for a block with cells the size check
    // then leaves the grid untouched instead of reading past the buffer.
    if (!doc || values.size() != size_t(m_columns) * m_rows) return;
    for (uint32_t i = 0; i < m_columns; ++i)
        std::copy_n(&values[size_t(i) * m_rows], m_rows,
                    &doc->m_cells[CellIndex(m_left + i, m_top)]);
}
