/*
 * Copies a document into a journal state and back. The document's cells are found through
 * CellIndex, while the state packs only the map's own columns end to end, so both directions copy
 * column by column. The two must keep the same packing, which is also the order of the cells in
 * the journal file.
 */
#include "core/journal/journal_state.h"

#include <cstring>

#include "core/doc/tessellor_doc.h"

bool operator==(const CJournalState& a, const CJournalState& b) {
    return a.width == b.width && a.height == b.height && a.cells == b.cells &&
           a.chipWidth == b.chipWidth && a.chipHeight == b.chipHeight && a.pathName == b.pathName &&
           a.title == b.title && a.chipSheetPath == b.chipSheetPath &&
           a.editTimeMs == b.editTimeMs && a.diskStamp == b.diskStamp;
}

void CaptureJournalState(const CTessellorDoc& doc, const std::string& chipSheetPath,
                         int64_t editTimeMs, CJournalState& state) {
    state.width = LastWalked(doc.m_mapWidth);
    state.height = LastWalked(doc.m_mapHeight);
    const size_t rows = size_t(state.height) + 1;
    // Packed with no gaps: for width 2 and height 1 a column has 2 cells, and column 2 starts at
    // index 4 of 6 cells.
    state.cells.resize((size_t(state.width) + 1) * rows);
    for (uint32_t x = 0; x <= state.width; ++x)
        std::memcpy(&state.cells[x * rows], &doc.m_cells[CellIndex(x, 0)], rows * 2);
    state.chipWidth = doc.m_chipWidth;
    state.chipHeight = doc.m_chipHeight;
    state.pathName = doc.GetPathName();
    state.title = doc.GetTitle();
    state.chipSheetPath = chipSheetPath;
    state.editTimeMs = editTimeMs;
    state.diskStamp = doc.GetDiskStamp();
}

bool ApplyJournalState(const CJournalState& state, CTessellorDoc& doc) {
    const size_t rows = size_t(state.height) + 1;
    // All checks come before the first write, so a refused state leaves the document as it was.
    // The cell count also keeps the copies below inside state.cells.
    if (state.width >= GRID_SIZE || state.height >= GRID_SIZE ||
        state.cells.size() != (size_t(state.width) + 1) * rows)
        return false;
    doc.m_mapWidth = state.width;
    doc.m_mapHeight = state.height;
    for (uint32_t x = 0; x <= state.width; ++x)
        std::memcpy(&doc.m_cells[CellIndex(x, 0)], &state.cells[x * rows], rows * 2);
    doc.m_chipWidth = state.chipWidth;
    doc.m_chipHeight = state.chipHeight;
    doc.SetPathName(state.pathName);
    doc.SetTitle(state.title);
    doc.SetDiskStamp(state.diskStamp);
    return true;
}
