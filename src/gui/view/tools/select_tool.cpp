#include "gui/view/tools/select_tool.h"

#include <QBrush>
#include <QPainter>

#include "core/doc/tessellor_doc.h"
#include "gui/view/tools/tool_context.h"

namespace {

const QBrush& SelectionBrush() {
    static const QBrush brush(QColor(255, 10, 10), Qt::DiagCrossPattern);
    return brush;
}

}  // namespace

CSelectTool::CSelectTool(CToolContext& context) : CDragTool(context, SelectionCorners()) {}

QRect CSelectTool::FrameRect() const {
    const CellRect cells = Cells();
    if (cells.IsEmpty()) return QRect();
    const CTessellorDoc& doc = m_context.Document();
    const int64_t cw = doc.m_chipWidth;
    const int64_t ch = doc.m_chipHeight;
    const QPoint origin = m_context.ScrollOrigin();
    return QRect(int(cells.left * cw - origin.x()), int(cells.top * ch - origin.y()),
                 int((cells.right + 1 - cells.left) * cw),
                 int((cells.bottom + 1 - cells.top) * ch));
}

void CSelectTool::DrawOnWindow(QPainter& painter) const {
    const QRect frame = FrameRect();
    if (frame.isEmpty()) return;
    const int l = frame.left(), t = frame.top(), w = frame.width(), h = frame.height();
    // The hatch stays fixed to the window, as a window brush's pattern does.
    painter.setBrushOrigin(0, 0);
    const QBrush& brush = SelectionBrush();
    painter.fillRect(QRect(l, t, w, 1), brush);
    painter.fillRect(QRect(l, t + h - 1, w, 1), brush);
    painter.fillRect(QRect(l, t, 1, h), brush);
    painter.fillRect(QRect(l + w - 1, t, 1, h), brush);
}

QRegion CSelectTool::DrawnOnWindow() const {
    const QRect frame = FrameRect();
    return QRegion(frame) - QRegion(frame.adjusted(1, 1, -1, -1));
}
