#pragma once

#include <vector>

#include "core/view/flood_fill.h"
#include "gui/view/tools/map_tool.h"

// Fills, at the press, the 4-connected area of cells holding the clicked cell's value with the
// selected chip, as one action; with Shift every cell of the map holding that value. A click
// outside the map, or on a cell that holds the chip already, changes nothing and adds no
// action.
class CFillTool : public CMapTool {
public:
    using CMapTool::CMapTool;

    void OnPress(CellPoint cell) override;
    void OnMove(CellPoint) override {}
    void OnRelease() override {}

private:
    std::vector<CellSpan> m_spans;  // kept, so a fill allocates only when it outgrows the last
};
