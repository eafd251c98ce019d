#pragma once

#include <cstdint>

#include "core/view/pixel_buffer.h"

class CTessellorDoc;

// Columns and rows of the map, both ends included.
struct CellRange {
    int64_t firstColumn = 0, lastColumn = -1;
    int64_t firstRow = 0, lastRow = -1;

    bool IsEmpty() const { return lastColumn < firstColumn || lastRow < firstRow; }
};

// The cells the map layer over clip (map pixels) draws: those holding the clip's pixels, its
// right and bottom edges included, cut to the walk range (so never outside the grid). Empty
// for an empty clip or a chip side of 0.
CellRange MapLayerCells(const CTessellorDoc& doc, const PixelRect& clip);

// Whether the map layer over clip (map pixels) draws at least one cell of the walk range: the
// view's paint defaults a zero chip bitmap width (CTessellorDoc::DefaultChipBitmapWidth) only
// then, as it always has.
bool MapLayerDrawsCells(const CTessellorDoc& doc, const PixelRect& clip);
