#include <QPaintEvent>
#include <QPainter>

#include "core/doc/tessellor_doc.h"
#include "core/view/map_layer_cells.h"
#include "core/view/map_renderer.h"
#include "gui/view/tessellor_view.h"
#include "gui/view/tools/map_tool.h"
#include "gui/view/tools/preview_canvas.h"

const PixelBuffer* CTessellorView::ChipPixels(PixelBuffer& storage) {
    if (m_chipSurface.IsNull()) return nullptr;
    storage = m_chipSurface.SheetPixels();
    return &storage;
}

void CTessellorView::paintEvent(QPaintEvent* event) {
    const QRect rect = event->rect();
    if (rect.isEmpty()) return;
    QPainter painter(viewport());
    if (m_backSurface.IsNull()) {
        // Only before the first initial update: nothing to show yet.
        painter.fillRect(rect, Qt::black);
        return;
    }
    if (m_erasePending) {
        PixelBuffer back = m_backSurface.Buffer();
        FillBlack(back, PixelRect{0, 0, viewport()->width(), viewport()->height()});
        m_erasePending = false;
    }
    // Only the exposed part of the back buffer reaches the window; the painter's clip would
    // drop the rest anyway. Without previews, nothing is drawn over the map layer, so each
    // band of rows goes to the window as soon as it is finished, while still in cache.
    const QRect shown = rect & m_backSurface.Image().rect();
    int copiedTo = shown.top();
    const auto copyRowsAbove = [&](int32_t bottom) {
        const QRect band =
            QRect(QPoint(shown.left(), copiedTo), QPoint(shown.right(), bottom - 1)) & shown;
        if (band.isEmpty()) return;
        painter.drawImage(band.topLeft(), m_backSurface.Image(), band);
        copiedTo = std::max(copiedTo, bottom);
    };
    const QPoint origin = ScrollOrigin();
    const bool previews = m_buttonDown;
    DrawBackLayers(PixelRect{rect.left() + origin.x(), rect.top() + origin.y(),
                             rect.right() + 1 + origin.x(), rect.bottom() + 1 + origin.y()},
                   previews ? RowsFinished() : RowsFinished(copyRowsAbove));
    copyRowsAbove(shown.bottom() + 1);
    if (const CMapTool* tool = CurrentTool()) tool->DrawOnWindow(painter);
}

void CTessellorView::DrawBackLayers(const PixelRect& clip, const RowsFinished& mapRowsFinished) {
    CTessellorDoc& doc = *m_pDocument;
    const QPoint origin = ScrollOrigin();
    const int ox = origin.x();
    const int oy = origin.y();
    // The window shows only its own part of the back buffer, but a preview may draw anywhere.
    const bool previews = m_buttonDown;
    m_backSurface.PrepareArea(previews ? m_backSurface.Image().size() : viewport()->size());
    PixelBuffer back = m_backSurface.Buffer();
    PixelBuffer chipStorage;
    const PixelBuffer* chips = ChipPixels(chipStorage);

    if (MapLayerDrawsCells(doc, clip)) doc.DefaultChipBitmapWidth();
    DrawMapLayer(doc, chips, back, clip, ox, oy, mapRowsFinished);
    if (!previews) return;
    const CMapTool* tool = CurrentTool();
    if (!tool) return;
    CPreviewCanvas canvas(doc, chips, back, origin, CellPoint{m_hoverX, m_hoverY});
    tool->DrawPreview(canvas);
}

void CTessellorView::PrintDraw(QPainter& painter) {
    if (m_backSurface.IsNull()) CreateBackBuffer();
    const QRect area = viewport()->rect();
    const QPoint origin = ScrollOrigin();
    DrawBackLayers(
        PixelRect{origin.x(), origin.y(), origin.x() + area.width(), origin.y() + area.height()});
    // Only the client-sized part: the rest of the back buffer holds nothing of this map.
    // The selection frame is the window's alone and is not printed.
    painter.drawImage(QPoint(0, 0), m_backSurface.Image(), area);
}
