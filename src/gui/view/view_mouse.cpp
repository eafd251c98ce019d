#include <QFocusEvent>
#include <QMouseEvent>
#include <algorithm>

#include "core/doc/tessellor_doc.h"
#include "gui/view/tessellor_view.h"
#include "gui/view/tools/map_tool.h"
#include "platform/pointer_pixel.h"

// Qt grabs the mouse on a press; the view acts only on what happens over it, so a button
// released elsewhere leaves the drag going until it comes up over the view.
void CTessellorView::mousePressEvent(QMouseEvent* event) {
    const QPoint point = PixelUnder(viewport(), event);
    if (!viewport()->rect().contains(point)) return;
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(point, event->modifiers());
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(point);
}

// Qt turns the second of two quick presses into a double click, which the scroll area drops;
// two quick pen clicks on two cells must paint both.
void CTessellorView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// No release may come once another window or a message box takes the focus mid-stroke: what
// the stroke wrote is marked now, so the save question and the journal know of it. The drag
// itself goes on, as after a release outside the view.
void CTessellorView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    MarkFinishedEdit();
}

void CTessellorView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = PixelUnder(viewport(), event);
    if (viewport()->rect().contains(point)) OnMouseMove(point);
}

// A release outside the view leaves the drag going, but what it wrote so far is marked, so a
// command chosen next cannot throw it away unasked.
void CTessellorView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (viewport()->rect().contains(PixelUnder(viewport(), event)))
        OnLButtonUp();
    else
        MarkFinishedEdit();
}

QPoint CTessellorView::WindowToMap(const QPoint& windowPoint) const {
    const QPoint p = windowPoint + ScrollOrigin();
    return QPoint(int(std::max<qint64>(0, MapOf(p.x(), Zoom()))),
                  int(std::max<qint64>(0, MapOf(p.y(), Zoom()))));
}

QPoint CTessellorView::CellAt(const QPoint& mapPixel) const {
    return QPoint(mapPixel.x() / int(m_pDocument->m_chipWidth),
                  mapPixel.y() / int(m_pDocument->m_chipHeight));
}

// Every handler asks for the tool at its own event: the tool may change mid-drag.
void CTessellorView::OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers) {
    const QPoint cell = CellAt(WindowToMap(point));
    m_buttonDown = true;
    m_shiftAtPress = modifiers.testFlag(Qt::ShiftModifier);
    if (CMapTool* tool = CurrentTool()) tool->OnPress(CellPoint{cell.x(), cell.y()});
    InvalidateAll(true);
}

void CTessellorView::OnMouseMove(const QPoint& point) {
    m_lastMouse = WindowToMap(point);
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
    if (CMapTool* tool = CurrentTool()) tool->OnMove(CellPoint{nx, ny});
}

// The button-up position is not used: a line or rectangle ends where the last move left it.
void CTessellorView::OnLButtonUp() {
    if (m_buttonDown) {
        if (CMapTool* tool = CurrentTool()) tool->OnRelease();
    }
    m_buttonDown = false;
    MarkFinishedEdit();
    InvalidateAll(true);
}

// The pick is the same for every tool, and leaves the map view as it is.
void CTessellorView::OnRButtonDown(const QPoint& point) {
    CTessellorDoc& doc = *m_pDocument;
    const QPoint cell = CellAt(WindowToMap(point));
    if (InGrid(cell.x(), cell.y())) doc.SelectChipByIndex(doc.Cell(cell.x(), cell.y()));
}
