#pragma once

#include <cstdint>
#include <vector>

#include "core/view/line_trace.h"

// A run of cells down one column, both ends included. The grid keeps a column contiguous, so
// the fill walks its scanlines down columns and each run is one block of cells.
struct CellSpan {
    int32_t x;
    int32_t yFirst;
    int32_t yLast;
};

// The 4-connected area of cells that hold the value of cell `start`, inside columns 0 to
// lastColumn and rows 0 to lastRow (start lies there, both below GRID_SIZE), appended to spans
// as runs that never overlap. Walked run by run with a stack of seeds and a visited set: no
// recursion, and no allocation per cell.
void FloodArea(const uint16_t* cells, uint32_t lastColumn, uint32_t lastRow, CellPoint start,
               std::vector<CellSpan>& spans);

// Every cell of that range holding value, appended to spans as runs.
void CellsHolding(const uint16_t* cells, uint32_t lastColumn, uint32_t lastRow, uint16_t value,
                  std::vector<CellSpan>& spans);
