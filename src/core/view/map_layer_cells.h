#pragma once

#include "core/view/pixel_buffer.h"

class CTessellorDoc;

// Whether the map layer over clip (map pixels) draws at least one cell of the walk range: the
// view's paint defaults a zero chip bitmap width (CTessellorDoc::DefaultChipBitmapWidth) only
// then, as it always has.
bool MapLayerDrawsCells(const CTessellorDoc& doc, const PixelRect& clip);

// The part of clip (map pixels) that cells of the walk range cover: what of a paint shows the
// map rather than the black beyond it. Empty when the layer draws no cell.
PixelRect MapLayerCoverage(const CTessellorDoc& doc, const PixelRect& clip);
