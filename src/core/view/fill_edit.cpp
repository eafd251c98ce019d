/*
 * Turns a fill into column runs: a first check turns down a start outside the walk range or
 * already holding the chip, then a search collects the matching runs and hands them to the edit
 * action.
 */
#include "core/view/fill_edit.h"

#include "core/doc/grid.h"
#include "core/doc/tessellor_doc.h"
#include "core/history/edit_action.h"

bool FillChangesCells(const CTessellorDoc& doc, CellPoint start, uint16_t chip) {
    if (start.x < 0 || start.y < 0 || uint32_t(start.x) > LastWalked(doc.m_mapWidth) ||
        uint32_t(start.y) > LastWalked(doc.m_mapHeight))
        return false;
    return doc.Cell(uint32_t(start.x), uint32_t(start.y)) != chip;
}

void RecordFill(CCellEditAction& action, const CTessellorDoc& doc, CellPoint start, uint16_t chip,
                FillReach reach, std::vector<CellSpan>& spans) {
    const uint32_t lastColumn = LastWalked(doc.m_mapWidth);
    const uint32_t lastRow = LastWalked(doc.m_mapHeight);
    // Both searches append, so runs left from the previous fill would be recorded again.
    spans.clear();
    if (reach == FillReach::Connected)
        FloodArea(doc.m_cells, lastColumn, lastRow, start, spans);
    else
        CellsHolding(doc.m_cells, lastColumn, lastRow,
                     doc.Cell(uint32_t(start.x), uint32_t(start.y)), spans);
    // Both ends of a run count, so rows 3 to 5 add 3 cells; the total is needed before the first
    // record.
    size_t cells = 0;
    for (const CellSpan& s : spans) cells += size_t(s.yLast - s.yFirst + 1);
    action.Reserve(cells);
    for (const CellSpan& s : spans) action.RecordColumn(s.x, s.yFirst, s.yLast, chip);
}
