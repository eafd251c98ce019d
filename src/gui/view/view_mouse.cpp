#include <QMouseEvent>
#include <algorithm>

#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"
#include "gui/view/tessellor_view.h"

// Qt grabs the mouse on a press; the view acts only on what happens over it, so a button
// released elsewhere leaves the drag going until it comes up over the view.
void CTessellorView::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (!viewport()->rect().contains(point)) return;
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(point);
}

void CTessellorView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (viewport()->rect().contains(point)) OnMouseMove(point);
}

void CTessellorView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(point)) OnLButtonUp();
}

QPoint CTessellorView::ToMapPixels(const QPoint& windowPoint) const {
    const QPoint p = windowPoint + ScrollOrigin();
    return QPoint(std::max(0, p.x()), std::max(0, p.y()));
}

QPoint CTessellorView::CellAt(const QPoint& mapPixel) const {
    return QPoint(mapPixel.x() / int(m_pDocument->m_chipWidth),
                  mapPixel.y() / int(m_pDocument->m_chipHeight));
}

void CTessellorView::InvalidateMapRect(qint64 left, qint64 top, qint64 right, qint64 bottom) {
    const QPoint origin = ScrollOrigin();
    // Cut to the window first so that far-away rectangles cannot overflow a QRect.
    const qint64 l = std::max<qint64>(left - origin.x(), 0);
    const qint64 t = std::max<qint64>(top - origin.y(), 0);
    const qint64 r = std::min<qint64>(right - origin.x(), viewport()->width());
    const qint64 b = std::min<qint64>(bottom - origin.y(), viewport()->height());
    if (r <= l || b <= t) return;
    viewport()->update(QRect(int(l), int(t), int(r - l), int(b - t)));
}

void CTessellorView::InvalidateCell(int x, int y) {
    const qint64 cw = m_pDocument->m_chipWidth;
    const qint64 ch = m_pDocument->m_chipHeight;
    InvalidateMapRect(x * cw, y * ch, (x + 1) * cw, (y + 1) * ch);
}

// Four cells of margin before the nearer corner, three beyond the farther one.
void CTessellorView::InvalidateDragRect(int sx, int sy, int ex, int ey) {
    const qint64 cw = m_pDocument->m_chipWidth;
    const qint64 ch = m_pDocument->m_chipHeight;
    InvalidateMapRect((qint64(std::min(sx, ex)) - 4) * cw, (qint64(std::min(sy, ey)) - 4) * ch,
                      (qint64(std::max(sx, ex)) + 4) * cw, (qint64(std::max(sy, ey)) + 4) * ch);
}

void CTessellorView::OnLButtonDown(const QPoint& point) {
    CTessellorDoc& doc = *m_pDocument;
    const QPoint cell = CellAt(ToMapPixels(point));
    m_buttonDown = true;
    switch (m_tool) {
        case TOOL_SELECT:
            doc.m_selStartX = doc.m_selEndX = cell.x();
            doc.m_selStartY = doc.m_selEndY = cell.y();
            break;
        case TOOL_LINE:
        case TOOL_RECT:
            doc.m_dragStartX = doc.m_dragEndX = cell.x();
            doc.m_dragStartY = doc.m_dragEndY = cell.y();
            break;
        case TOOL_PEN:
            StampPaletteSelection(cell.x(), cell.y());
            break;
    }
    InvalidateAll(true);
}

void CTessellorView::OnMouseMove(const QPoint& point) {
    CTessellorDoc& doc = *m_pDocument;
    m_lastMouse = ToMapPixels(point);
    const QPoint cell = CellAt(m_lastMouse);
    const int nx = cell.x();
    const int ny = cell.y();
    if (!m_buttonDown) {
        InvalidateCell(m_hoverX, m_hoverY);
        m_hoverX = nx;
        m_hoverY = ny;
        InvalidateCell(nx, ny);
        return;
    }
    if (nx == m_hoverX && ny == m_hoverY) return;
    m_hoverX = nx;
    m_hoverY = ny;
    switch (m_tool) {
        case TOOL_SELECT:
            doc.m_selEndX = nx;
            doc.m_selEndY = ny;
            InvalidateDragRect(doc.m_selStartX, doc.m_selStartY, nx, ny);
            break;
        case TOOL_PEN:
            // Records into the action most recently begun, whichever tool began it.
            if (g_currentAction && InGrid(nx, ny))
                g_currentAction->RecordCell(nx, ny, doc.SelectedChip());
            ApplyCurrentAction();
            InvalidateCell(nx, ny);
            break;
        case TOOL_LINE:
        case TOOL_RECT:
            doc.m_dragEndX = nx;
            doc.m_dragEndY = ny;
            InvalidateDragRect(doc.m_dragStartX, doc.m_dragStartY, nx, ny);
            break;
    }
}

// The button-up position is not used: a line or rectangle ends where the last move left it.
void CTessellorView::OnLButtonUp() {
    if (m_buttonDown) {
        switch (m_tool) {
            case TOOL_PEN:
                ApplyCurrentAction();
                break;
            case TOOL_LINE:
                CommitLine();
                break;
            case TOOL_RECT:
                CommitRectangle();
                break;
        }
    }
    m_buttonDown = false;
    InvalidateAll(true);
}

void CTessellorView::OnRButtonDown(const QPoint& point) {
    CTessellorDoc& doc = *m_pDocument;
    const QPoint cell = CellAt(ToMapPixels(point));
    if (InGrid(cell.x(), cell.y())) doc.SelectChipByIndex(doc.Cell(cell.x(), cell.y()));
}
