#include <QBrush>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "core/doc/tessellor_doc.h"
#include "core/view/line_trace.h"
#include "core/view/map_renderer.h"
#include "gui/view/tessellor_view.h"

namespace {

const QBrush& SelectionBrush() {
    static const QBrush brush(QColor(255, 10, 10), Qt::DiagCrossPattern);
    return brush;
}

}  // namespace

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
    const bool previews = m_buttonDown && m_tool != TOOL_SELECT;
    DrawBackLayers(PixelRect{rect.left() + origin.x(), rect.top() + origin.y(),
                             rect.right() + 1 + origin.x(), rect.bottom() + 1 + origin.y()},
                   previews ? RowsFinished() : RowsFinished(copyRowsAbove));
    copyRowsAbove(shown.bottom() + 1);
    if (m_tool == TOOL_SELECT) DrawSelectionFrame(painter);
}

void CTessellorView::DrawBackLayers(const PixelRect& clip, const RowsFinished& mapRowsFinished) {
    CTessellorDoc& doc = *m_pDocument;
    const QPoint origin = ScrollOrigin();
    const int ox = origin.x();
    const int oy = origin.y();
    // The window shows only its own part of the back buffer, but a preview may draw anywhere.
    const bool previews = m_buttonDown && m_tool != TOOL_SELECT;
    m_backSurface.PrepareArea(previews ? m_backSurface.Image().size() : viewport()->size());
    PixelBuffer back = m_backSurface.Buffer();
    PixelBuffer chipStorage;
    const PixelBuffer* chips = ChipPixels(chipStorage);

    DrawMapLayer(doc, chips, back, clip, ox, oy, mapRowsFinished);
    if (!m_buttonDown || m_tool == TOOL_SELECT) return;

    const int cw = int(doc.m_chipWidth);
    const int ch = int(doc.m_chipHeight);
    const qint64 W = LastWalked(doc.m_mapWidth);
    const qint64 H = LastWalked(doc.m_mapHeight);
    if (m_tool == TOOL_RECT) {
        // Cells wholly outside the back buffer would be clipped away; skip them up front.
        const qint64 x0 = std::max<qint64>(std::min(doc.m_dragStartX, doc.m_dragEndX), ox / cw);
        const qint64 y0 = std::max<qint64>(std::min(doc.m_dragStartY, doc.m_dragEndY), oy / ch);
        const qint64 x1 = std::min<qint64>(
            {std::max(doc.m_dragStartX, doc.m_dragEndX), W, (qint64(ox) + back.width - 1) / cw});
        const qint64 y1 = std::min<qint64>(
            {std::max(doc.m_dragStartY, doc.m_dragEndY), H, (qint64(oy) + back.height - 1) / ch});
        for (qint64 x = x0; x <= x1; ++x)
            for (qint64 y = y0; y <= y1; ++y)
                DrawSelectedChip(doc, chips, back, int32_t(x * cw - ox), int32_t(y * ch - oy));
    } else if (m_tool == TOOL_LINE) {
        TraceLine(doc.m_dragStartX, doc.m_dragStartY, doc.m_dragEndX, doc.m_dragEndY,
                  [&](const CellPoint& c) {
                      DrawSelectedChip(doc, chips, back, c.x * cw - ox, c.y * ch - oy);
                  });
    }
    if (m_hoverX <= W && m_hoverY <= H)
        DrawSelectedChip(doc, chips, back, m_hoverX * cw - ox, m_hoverY * ch - oy);
}

void CTessellorView::DrawSelectionFrame(QPainter& painter) const {
    const CTessellorDoc& doc = *m_pDocument;
    const qint64 cw = doc.m_chipWidth;
    const qint64 ch = doc.m_chipHeight;
    // Only the far edges stop at the map; the near ones follow the select tool freely.
    const qint64 left = std::min(doc.m_selStartX, doc.m_selEndX) * cw;
    const qint64 top = std::min(doc.m_selStartY, doc.m_selEndY) * ch;
    const qint64 lastX = LastWalked(doc.m_mapWidth);
    const qint64 lastY = LastWalked(doc.m_mapHeight);
    const qint64 right =
        (std::min<qint64>(std::max(doc.m_selStartX, doc.m_selEndX), lastX) + 1) * cw;
    const qint64 bottom =
        (std::min<qint64>(std::max(doc.m_selStartY, doc.m_selEndY), lastY) + 1) * ch;
    if (right <= left || bottom <= top) return;

    const QPoint origin = ScrollOrigin();
    const int l = int(left - origin.x());
    const int t = int(top - origin.y());
    const int w = int(right - left);
    const int h = int(bottom - top);
    // The hatch stays fixed to the window, as a window brush's pattern does.
    painter.setBrushOrigin(0, 0);
    const QBrush& brush = SelectionBrush();
    painter.fillRect(QRect(l, t, w, 1), brush);
    painter.fillRect(QRect(l, t + h - 1, w, 1), brush);
    painter.fillRect(QRect(l, t, 1, h), brush);
    painter.fillRect(QRect(l + w - 1, t, 1, h), brush);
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
