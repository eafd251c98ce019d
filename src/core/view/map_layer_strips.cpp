#include "core/view/map_layer_strips.h"

#include <algorithm>

#include "core/doc/tessellor_doc.h"
#include "core/view/map_layer_cells.h"
#include "core/view/map_renderer.h"

namespace {

struct RowSpan {
    int64_t top = 0;
    int64_t bottom = 0;  // excluded
};

// The rows of a dst `height` rows tall that the map layer over clip writes, drawn from -oy.
RowSpan MapLayerRows(const CTessellorDoc& doc, const PixelRect& clip, int32_t oy, int64_t height) {
    const CellRange cells = MapLayerCells(doc, clip);
    if (cells.IsEmpty()) return {};
    const int64_t ch = doc.m_chipHeight;
    const int64_t top = std::max<int64_t>(cells.firstRow * ch - oy, 0);
    const int64_t bottom = std::min<int64_t>((cells.lastRow + 1) * ch - oy, height);
    return top < bottom ? RowSpan{top, bottom} : RowSpan{};
}

// Rows [top, bottom) of a buffer as a buffer of their own.
PixelBuffer RowsOf(const PixelBuffer& buffer, int64_t top, int64_t bottom) {
    PixelBuffer rows = buffer;
    rows.bits += top * int64_t(buffer.stride);
    rows.height = int32_t(bottom - top);
    return rows;
}

}  // namespace

void DrawMapLayerInStrips(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst,
                          const PixelRect& clip, int32_t ox, int32_t oy, int32_t top,
                          int32_t bottom, int32_t stripRows, const RunTasks& run,
                          const StripFinished& finished) {
    if (dst.IsNull()) return;
    RowSpan span{std::max<int64_t>(top, 0), std::min<int64_t>(bottom, dst.height)};
    const RowSpan layer = MapLayerRows(doc, clip, oy, dst.height);
    if (span.top >= span.bottom) span = layer;
    if (layer.top < layer.bottom) {
        span.top = std::min(span.top, layer.top);
        span.bottom = std::max(span.bottom, layer.bottom);
    }
    if (span.top >= span.bottom) return;
    const int64_t rowsPerStrip = std::max<int32_t>(stripRows, 1);
    const size_t count = size_t((span.bottom - span.top + rowsPerStrip - 1) / rowsPerStrip);
    run(count, [&](size_t k) {
        const int64_t stripTop = span.top + int64_t(k) * rowsPerStrip;
        const int64_t stripBottom = std::min(stripTop + rowsPerStrip, span.bottom);
        PixelBuffer strip = RowsOf(dst, stripTop, stripBottom);
        // The same cells as for the whole buffer; each lands where it would, cut to the strip.
        DrawMapLayer(doc, chips, strip, clip, ox, int32_t(oy + stripTop));
        if (finished) finished(int32_t(stripTop), int32_t(stripBottom));
    });
}
