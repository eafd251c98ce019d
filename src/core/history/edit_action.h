#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One recorded change: count cells down column x from row y, all to get value. A single cell
// has count 1; a fill records a whole column at once. A change never leaves its column, so
// count stays below GRID_SIZE.
struct CellChange {
    int32_t x;
    int32_t y;
    uint16_t count;
    uint16_t value;
};

// An undoable change to the grid of the one document (found through GetMapDocument).
class CEditAction {
public:
    virtual void Undo() = 0;
    virtual void Apply() = 0;
    virtual ~CEditAction() = default;
};

class CCellEditAction : public CEditAction {
public:
    // Records that cell (x, y) is to get value; the grid is not written. Cells outside the
    // grid are dropped.
    void RecordCell(int32_t x, int32_t y, uint16_t value);
    // As RecordCell for (x, yFirst) to (x, yLast) in that order, as one record; the rows
    // outside the grid are dropped.
    void RecordColumn(int32_t x, int32_t yFirst, int32_t yLast, uint16_t value);
    // Room for that many more recorded cells, so a fill of known size never regrows.
    void Reserve(size_t cells);
    // Writes the old values back, last record first, so a cell recorded twice ends at its
    // first old value.
    void Undo() override;
    // Writes the records first to last, so a cell recorded twice ends at its latest value.
    void Apply() override;
    // As Apply, from record `first` on.
    void ApplyFrom(size_t first);

    // Every change with its new value, in recording order.
    const std::vector<CellChange>& ApplyList() const { return m_applyList; }
    // One entry per recorded cell, the value it held when recorded, in recording order.
    const std::vector<uint16_t>& UndoList() const { return m_undoList; }
    size_t RecordedCells() const { return m_undoList.size(); }

private:
    std::vector<CellChange> m_applyList;
    std::vector<uint16_t> m_undoList;
};
