#include "core/view/map_layer_cells.h"

#include <algorithm>
#include <cstdint>

#include "core/doc/grid.h"
#include "core/doc/tessellor_doc.h"

namespace {

// Whether the cells from start / size to end / size (truncated, both included) meet 0..last.
bool MeetsWalk(int32_t start, int32_t end, uint32_t size, uint32_t extent) {
    return std::max<int64_t>(start / int64_t(size), 0) <=
           std::min<int64_t>(end / int64_t(size), LastWalked(extent));
}

}  // namespace

bool MapLayerDrawsCells(const CTessellorDoc& doc, const PixelRect& clip) {
    if (clip.IsEmpty() || doc.m_chipWidth == 0 || doc.m_chipHeight == 0) return false;
    return MeetsWalk(clip.left, clip.right, doc.m_chipWidth, doc.m_mapWidth) &&
           MeetsWalk(clip.top, clip.bottom, doc.m_chipHeight, doc.m_mapHeight);
}
