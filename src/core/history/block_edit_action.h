#pragma once

#include <cstdint>
#include <vector>

#include "core/history/edit_action.h"

// A rectangle of cells written at once (a paste): the values they held before and after, each
// column by column, as the grid keeps them.
class CBlockEditAction : public CEditAction {
public:
    // Keeps the values the cells hold now; the rectangle must lie inside the grid.
    CBlockEditAction(uint32_t left, uint32_t top, uint32_t columns, uint32_t rows);
    // Keeps the values the cells hold now as the ones Apply writes; called once the block has
    // been written.
    void KeepNewValues();

    void Undo() override;
    void Apply() override;

private:
    static void Read(uint32_t left, uint32_t top, uint32_t columns, uint32_t rows,
                     std::vector<uint16_t>& values);
    void Write(const std::vector<uint16_t>& values) const;

    uint32_t m_left;
    uint32_t m_top;
    uint32_t m_columns;
    uint32_t m_rows;
    std::vector<uint16_t> m_oldValues;
    std::vector<uint16_t> m_newValues;
};
