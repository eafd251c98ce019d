#pragma once

#include "core/view/pixel_buffer.h"

class CTessellorDoc;

// Whether the map layer over clip (map pixels) draws at least one cell of the walk range: the
// view's paint defaults a zero chip bitmap width (CTessellorDoc::DefaultChipBitmapWidth) only
// then, as it always has.
bool MapLayerDrawsCells(const CTessellorDoc& doc, const PixelRect& clip);
