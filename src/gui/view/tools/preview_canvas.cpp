/*
 * Turns cell coordinates into back-buffer positions from the scroll origin and zoom, so that a
 * tool's own cells and the hover chip share one drawing path.
 */
#include "gui/view/tools/preview_canvas.h"

#include "core/doc/tessellor_doc.h"
#include "core/view/map_renderer.h"
#include "core/view/zoomed_layer.h"

// The document, chips and buffer are borrowed, so they must outlive the canvas.
CPreviewCanvas::CPreviewCanvas(const CTessellorDoc& doc, const PixelBuffer* chips,
                               PixelBuffer& back, QPoint scrollOrigin, CellPoint hover,
                               ZoomLevel zoom)
    : m_doc(doc),
      m_chips(chips),
      m_back(back),
      m_origin(scrollOrigin),
      m_hover(hover),
      m_zoom(zoom) {}

void CPreviewCanvas::DrawSelectedChip(int64_t x, int64_t y) {
    const int64_t cw = m_doc.m_chipWidth;
    const int64_t ch = m_doc.m_chipHeight;
    const int64_t left = x * cw - m_origin.x();
    const int64_t top = y * ch - m_origin.y();
    // Wholly outside: nothing to clip, and the position may not fit the renderer's range.
    if (!m_zoom.IsActual()) {
        DrawChipAt(m_doc, m_chips, m_back, m_doc.SelectedChip(), x, y, m_origin.x(), m_origin.y(),
                   m_zoom);
        return;
    }
    // With 32-pixel chips and a scroll origin of 100, cell 2 starts at -36 and is skipped, while
    // cell 3 starts at -4 and passes.
    if (left + cw <= 0 || top + ch <= 0 || left >= m_back.width || top >= m_back.height) return;
    ::DrawSelectedChip(m_doc, m_chips, m_back, int32_t(left), int32_t(top));
}

// Only the far edges are tested; the signed casts let a negative hover cell pass as well.
void CPreviewCanvas::DrawHoverChip() {
    if (m_hover.x <= int64_t(LastWalked(m_doc.m_mapWidth)) &&
        m_hover.y <= int64_t(LastWalked(m_doc.m_mapHeight)))
        DrawSelectedChip(m_hover.x, m_hover.y);
}

CellRect CPreviewCanvas::CellsInBuffer() const {
    const int64_t cw = m_doc.m_chipWidth;
    const int64_t ch = m_doc.m_chipHeight;
    const int64_t left = MapOf(m_origin.x(), m_zoom), top = MapOf(m_origin.y(), m_zoom);
    // Both ends are included, hence the - 1: at actual size, 1280 pixels from origin 0 with
    // 32-pixel chips end in column 39.
    const int64_t right = MapOf(int64_t(m_origin.x()) + m_back.width - 1, m_zoom);
    const int64_t bottom = MapOf(int64_t(m_origin.y()) + m_back.height - 1, m_zoom);
    return CellRect{left / cw, top / ch, right / cw, bottom / ch};
}
