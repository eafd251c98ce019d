#include <QPaintEvent>
#include <QPainter>

#include "core/doc/tessellor_doc.h"
#include "core/view/map_layer_cells.h"
#include "core/view/map_renderer.h"
#include "core/view/zoomed_layer.h"
#include "gui/view/tessellor_view.h"
#include "gui/view/tools/map_tool.h"
#include "gui/view/tools/preview_canvas.h"

PixelRect CTessellorView::ScreenPixelsOf(const QRect& windowRect) const {
    const QPoint origin = ScrollOrigin();
    return PixelRect{windowRect.left() + origin.x(), windowRect.top() + origin.y(),
                     windowRect.right() + 1 + origin.x(), windowRect.bottom() + 1 + origin.y()};
}

// The map pixels the window rectangle shows, the last one whole.
PixelRect CTessellorView::MapPixelsOf(const QRect& windowRect) const {
    const PixelRect s = ScreenPixelsOf(windowRect);
    const ZoomLevel z = Zoom();
    return PixelRect{int32_t(MapOf(s.left, z)), int32_t(MapOf(s.top, z)),
                     int32_t(MapOf(s.right - 1, z) + 1), int32_t(MapOf(s.bottom - 1, z) + 1)};
}

const PixelBuffer* CTessellorView::ChipPixels(PixelBuffer& storage) {
    if (m_chipSurface.IsNull()) return nullptr;
    storage = m_chipSurface.SheetPixels();
    return &storage;
}

QRegion CTessellorView::WindowLayerArea() const {
    const CMapTool* tool = CurrentTool();
    return tool ? tool->DrawnOnWindow(viewport()->devicePixelRatioF()) & viewport()->rect()
                : QRegion();
}

void CTessellorView::paintEvent(QPaintEvent* event) {
    const QRegion region = event->region();
    if (region.isEmpty()) return;
    QPainter painter(viewport());
    if (m_backSurface.IsNull()) {
        // Only before the first initial update: nothing to show yet.
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    ClearStaleBackBuffer();
    // What is drawn on the window goes there whole after every paint, as a window drawing
    // context draws it; a paint that misses part of it asks for that part at once.
    const QRegion missed = WindowLayerArea() - region;
    if (!missed.isEmpty()) viewport()->update(missed);

    const CTessellorDoc& doc = PrepareBackLayers(MapPixelsOf(event->rect()));
    // Each part of the region on its own: parts far apart would otherwise redraw every cell
    // between them.
    for (const QRect& part : region) DrawMapPart(doc, part);
    if (m_buttonDown) DrawPreviews(doc);
    const QImage& back = m_backSurface.Image();
    for (const QRect& part : region) {
        const QRect shown = part & back.rect();
        if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), back, shown);
    }
    if (const CMapTool* tool = CurrentTool()) tool->DrawOnWindow(painter);
}

void CTessellorView::ClearStaleBackBuffer() {
    const QSize size = viewport()->size();
    if (m_erasePending) {
        PixelBuffer back = m_backSurface.Buffer();
        FillBlack(back, PixelRect{0, 0, size.width(), size.height()});
        m_erasePending = false;
    }
    // Beyond the part the window last showed, the back buffer may hold an earlier map's paint.
    const QRegion uncovered =
        QRegion(QRect(QPoint(0, 0), size)) - QRegion(QRect(QPoint(0, 0), m_shownSize));
    PixelBuffer back = m_backSurface.Buffer();
    for (const QRect& r : uncovered)
        FillBlack(back, PixelRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    m_shownSize = size;
}

const CTessellorDoc& CTessellorView::PrepareBackLayers(const PixelRect& clip) {
    CTessellorDoc& doc = *m_pDocument;
    // The window shows only its own part of the back buffer, but a preview may draw anywhere.
    m_backSurface.PrepareArea(m_buttonDown ? m_backSurface.Image().size() : viewport()->size());
    if (MapLayerDrawsCells(doc, clip)) doc.DefaultChipBitmapWidth();
    return doc;
}

void CTessellorView::DrawMapLayerOnly(const CTessellorDoc& doc, const PixelRect& clip) {
    const QPoint origin = ScrollOrigin();
    PixelBuffer back = m_backSurface.Buffer();
    PixelBuffer chipStorage;
    DrawMapLayer(doc, ChipPixels(chipStorage), back, clip, origin.x(), origin.y());
}

void CTessellorView::DrawMapPart(const CTessellorDoc& doc, const QRect& windowRect) {
    const ZoomLevel zoom = Zoom();
    if (zoom.IsActual() && !m_grid) {
        DrawMapLayerOnly(doc, MapPixelsOf(windowRect));
        return;
    }
    const QPoint origin = ScrollOrigin();
    const PixelRect clip = ScreenPixelsOf(windowRect);
    PixelBuffer back = m_backSurface.Buffer();
    PixelBuffer chipStorage;
    DrawMapLayerAt(doc, ChipPixels(chipStorage), back, clip, origin.x(), origin.y(), zoom);
    if (m_grid) DrawGridAt(doc, back, clip, origin.x(), origin.y(), zoom);
}

void CTessellorView::DrawPreviews(const CTessellorDoc& doc) {
    const CMapTool* tool = CurrentTool();
    if (!tool) return;
    PixelBuffer back = m_backSurface.Buffer();
    PixelBuffer chipStorage;
    CPreviewCanvas canvas(doc, ChipPixels(chipStorage), back, ScrollOrigin(),
                          CellPoint{m_hoverX, m_hoverY}, Zoom());
    tool->DrawPreview(canvas);
}

void CTessellorView::PrintDraw(QPainter& painter) {
    if (m_backSurface.IsNull()) CreateBackBuffer();
    const QRect area = viewport()->rect();
    const CTessellorDoc& doc = PrepareBackLayers(MapPixelsOf(area));
    if (!Zoom().IsActual()) {
        PrintOneToOne(painter, doc);
        return;
    }
    DrawMapLayerOnly(doc, MapPixelsOf(area));
    if (m_buttonDown) DrawPreviews(doc);
    // Only the client-sized part: the rest of the back buffer holds nothing of this map.
    // The selection frame is the window's alone and is not printed.
    painter.drawImage(QPoint(0, 0), m_backSurface.Image(), area);
}

// A print is one map pixel per pixel at any zoom, from the map pixel at the window's top-left,
// the window's size, drawn apart from the back buffer so the window's pixels stay.
void CTessellorView::PrintOneToOne(QPainter& painter, const CTessellorDoc& doc) {
    const QSize size = viewport()->size();
    CMemorySurface page;
    page.Create(size.width(), size.height());
    PixelBuffer pixels = page.Buffer();
    const QPoint origin = WindowToMap(QPoint(0, 0));
    const PixelRect clip{origin.x(), origin.y(), origin.x() + size.width(),
                         origin.y() + size.height()};
    PixelBuffer chipStorage;
    const PixelBuffer* chips = ChipPixels(chipStorage);
    DrawMapLayer(doc, chips, pixels, clip, origin.x(), origin.y());
    if (const CMapTool* tool = CurrentTool(); tool && m_buttonDown) {
        CPreviewCanvas canvas(doc, chips, pixels, origin, CellPoint{m_hoverX, m_hoverY},
                              ZoomLevel{});
        tool->DrawPreview(canvas);
    }
    painter.drawImage(QPoint(0, 0), page.Image());
}
