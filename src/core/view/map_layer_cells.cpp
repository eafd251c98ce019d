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

PixelRect MapLayerCoverage(const CTessellorDoc& doc, const PixelRect& clip) {
    if (!MapLayerDrawsCells(doc, clip)) return PixelRect{};
    const int64_t right = (int64_t(LastWalked(doc.m_mapWidth)) + 1) * doc.m_chipWidth;
    const int64_t bottom = (int64_t(LastWalked(doc.m_mapHeight)) + 1) * doc.m_chipHeight;
    return PixelRect{std::max(clip.left, 0), std::max(clip.top, 0),
                     int32_t(std::min<int64_t>(clip.right, right)),
                     int32_t(std::min<int64_t>(clip.bottom, bottom))};
}
