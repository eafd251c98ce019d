/*
 * Divides a clip in map pixels by the chip sides to get the inclusive range of cells under it, and
 * tells from that range whether there is anything to draw.
 */
#include "core/view/map_layer_cells.h"

#include <algorithm>
#include <cstdint>

#include "core/doc/grid.h"
#include "core/doc/tessellor_doc.h"

CellRange MapLayerCells(const CTessellorDoc& doc, const PixelRect& clip) {
    const int64_t cw = doc.m_chipWidth;
    const int64_t ch = doc.m_chipHeight;
    if (clip.IsEmpty() || cw == 0 || ch == 0) return CellRange{};
    CellRange cells;
    cells.firstColumn = std::max<int64_t>(clip.left / cw, 0);
    // The right edge is divided as it stands: with 16-pixel chips a clip ending at 32 still takes
    // in column 2.
    cells.lastColumn = std::min<int64_t>(clip.right / cw, LastWalked(doc.m_mapWidth));
    cells.firstRow = std::max<int64_t>(clip.top / ch, 0);
    cells.lastRow = std::min<int64_t>(clip.bottom / ch, LastWalked(doc.m_mapHeight));
    return cells;
}

bool MapLayerDrawsCells(const CTessellorDoc& doc, const PixelRect& clip) {
    return !MapLayerCells(doc, clip).IsEmpty();
}
