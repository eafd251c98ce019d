// The zoom levels, the grid and Ctrl + wheel.
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/doc/tessellor_doc.h"
#include "gui/view/tessellor_view.h"
#include "res/command_ids.h"

namespace {

// One notch of a common wheel, in eighths of a degree.
constexpr int NOTCH = 120;

}  // namespace

void CTessellorView::RegisterZoomCommands() {
    OnCommandId(ID_VIEW_ZOOM_IN, [this] { ZoomStep(1, ViewCentre()); });
    OnCommandId(ID_VIEW_ZOOM_OUT, [this] { ZoomStep(-1, ViewCentre()); });
    OnCommandId(ID_VIEW_ZOOM_ACTUAL, [this] { SetZoom(ACTUAL_ZOOM, ViewCentre()); });
    OnCommandId(ID_VIEW_ZOOM_FIT, [this] {
        const CTessellorDoc& doc = *m_pDocument;
        // The room the map has once the scroll bars it no longer needs are gone.
        const QSize room = maximumViewportSize();
        SetZoom(FittingZoom((qint64(doc.m_mapWidth) + 1) * doc.m_chipWidth,
                            (qint64(doc.m_mapHeight) + 1) * doc.m_chipHeight, room.width(),
                            room.height()),
                QPointF(0, 0));
    });
    OnCommandId(
        ID_VIEW_GRID,
        [this] {
            m_grid = !m_grid;
            InvalidateAll(true);
        },
        [this](CCmdUI& ui) { ui.SetCheck(m_grid); });
}

QPointF CTessellorView::ViewCentre() const { return QRectF(viewport()->rect()).center(); }

void CTessellorView::ZoomStep(int steps, const QPointF& anchor) {
    SetZoom(std::clamp(m_zoom + steps, 0, ZOOM_LEVEL_COUNT - 1), anchor);
}

void CTessellorView::SetZoom(int index, const QPointF& anchor) {
    if (index < 0 || index >= ZOOM_LEVEL_COUNT || index == m_zoom) return;
    const ZoomLevel from = Zoom();
    const ZoomLevel to = ZOOM_LEVELS[index];
    // The map point under the anchor, in map pixels, unrounded.
    const QPointF origin(ScrollOrigin());
    const QPointF mapPoint = (anchor + origin) * from.down / from.up;
    // The scroll position moves twice below; the repaint at the end covers both.
    m_rezooming = true;
    m_zoom = index;
    UpdateScrollBars();
    // The screen pixel that shows that point goes under the anchor's pixel.
    const auto place = [&](qreal map, qreal at) {
        return int(std::floor(map * to.up / to.down) - std::floor(at));
    };
    horizontalScrollBar()->setValue(place(mapPoint.x(), anchor.x()));
    verticalScrollBar()->setValue(place(mapPoint.y(), anchor.y()));
    m_rezooming = false;
    InvalidateAll(true);
}

void CTessellorView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        m_wheelZoom = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A smooth wheel or a touch pad turns by parts of a notch; they add up.
    const QPoint angle = event->angleDelta();
    m_wheelZoom += angle.y() != 0 ? angle.y() : event->pixelDelta().y();
    const int steps = m_wheelZoom / NOTCH;
    m_wheelZoom -= steps * NOTCH;
    if (steps != 0) ZoomStep(steps, event->position());
    event->accept();
}
