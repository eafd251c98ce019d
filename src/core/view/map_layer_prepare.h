#pragma once

#include "core/view/pixel_buffer.h"

class CTessellorDoc;

// What the view has always done before it draws the map layer over clip (map pixels): a chip
// bitmap width of 0 becomes 16 in the document once a cell of the walk range lies under clip.
// The view's paint and `tessellor-cli render` call it before the map layer, which only reads.
void PrepareMapLayer(CTessellorDoc& doc, const PixelRect& clip);
