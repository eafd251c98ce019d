#pragma once

#include <cstdint>
#include <vector>

#include "core/view/flood_fill.h"

class CCellEditAction;
class CTessellorDoc;

enum class FillReach {
    Connected,   // the 4-connected area of the clicked cell's value
    Everywhere,  // every cell of the map holding that value
};

// Whether a fill from cell `start` with chip would change a cell: the cell lies inside the
// map's walk range and holds another value.
bool FillChangesCells(const CTessellorDoc& doc, CellPoint start, uint16_t chip);

// Records the fill from `start` into action, one record a run, without writing the grid;
// `spans` is the walk's scratch, reused from fill to fill. Call only where FillChangesCells.
void RecordFill(CCellEditAction& action, const CTessellorDoc& doc, CellPoint start, uint16_t chip,
                FillReach reach, std::vector<CellSpan>& spans);
