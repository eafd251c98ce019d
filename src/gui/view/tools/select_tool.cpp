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

void CSelectTool::DrawOnWindow(QPainter& painter) const {
    const CellRect cells = Cells();
    if (cells.IsEmpty()) return;
    const CTessellorDoc& doc = m_context.Document();
    const int64_t cw = doc.m_chipWidth;
    const int64_t ch = doc.m_chipHeight;
    const QPoint origin = m_context.ScrollOrigin();
    const int l = int(cells.left * cw - origin.x());
    const int t = int(cells.top * ch - origin.y());
    const int w = int((cells.right + 1 - cells.left) * cw);
    const int h = int((cells.bottom + 1 - cells.top) * ch);
    // The hatch stays fixed to the window, as a window brush's pattern does.
    painter.setBrushOrigin(0, 0);
    const QBrush& brush = SelectionBrush();
    painter.fillRect(QRect(l, t, w, 1), brush);
    painter.fillRect(QRect(l, t + h - 1, w, 1), brush);
    painter.fillRect(QRect(l, t, 1, h), brush);
    painter.fillRect(QRect(l + w - 1, t, 1, h), brush);
}
