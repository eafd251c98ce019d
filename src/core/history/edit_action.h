#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One recorded change of one cell.
struct CellChange {
    int32_t x;
    int32_t y;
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
    // Records that cell (x, y) is to get value; the grid is not written. Callers pass only
    // cells inside the grid.
    void RecordCell(int32_t x, int32_t y, uint16_t value);
    // As RecordCell for (x, yFirst) to (x, yLast) in that order, without a call per cell.
    void RecordColumn(int32_t x, int32_t yFirst, int32_t yLast, uint16_t value);
    // Room for that many more records, so a fill of known size never regrows its lists.
    void Reserve(size_t records);
    // Writes m_undoList last entry first, so a cell recorded twice ends at its first old value.
    void Undo() override;
    // Writes m_applyList first entry first.
    void Apply() override;
    // Writes the entries from `first` on, first entry first.
    void ApplyFrom(size_t first);

    std::vector<CellChange> m_applyList;
    std::vector<CellChange> m_undoList;
};
