#pragma once

#include <cstdint>

#include "core/view/pixel_buffer.h"
#include "core/view/zoom_level.h"

class CTessellorDoc;

// The map at another zoom level. Screen pixels are the zoomed map's pixels from its top-left;
// each is drawn at screen pixel minus the origin (ox, oy). Zoomed in, a map pixel repeats;
// zoomed out, a screen pixel is the average of the map pixels that land on it.

// The map layer over screenClip. Zoomed out by a factor that divides the chip size, the cells
// are drawn from the sheet's reduction; otherwise the map is drawn one to one in small pieces
// and each piece scaled. At one to one this is DrawMapLayer.
void DrawMapLayerAt(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst,
                    const PixelRect& screenClip, int64_t ox, int64_t oy, ZoomLevel level);

// Chip `index` over cell (x, y); the cell's screen pixels outside dst are clipped.
void DrawChipAt(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst,
                uint16_t index, int64_t x, int64_t y, int64_t ox, int64_t oy, ZoomLevel level);

// Whether the grid shows at this level: a cell at least four screen pixels wide.
bool GridShows(const CTessellorDoc& doc, ZoomLevel level);
// Lines one screen pixel wide on the first screen column and row of every cell of the walk
// range but the first, across the map, inside screenClip.
void DrawGridAt(const CTessellorDoc& doc, PixelBuffer& dst, const PixelRect& screenClip, int64_t ox,
                int64_t oy, ZoomLevel level);

constexpr uint32_t GRID_COLOUR = 0xFF808080u;
