/*
 * Frames the selected cells on the window; drawing and the repaint area both start from FrameRect,
 * so they follow the same selection, scroll position and zoom.
 */
#include "gui/view/tools/select_tool.h"

#include <QBrush>
#include <QPainter>

#include "core/doc/tessellor_doc.h"
#include "gui/view/tools/tool_context.h"
#include "platform/window_frame.h"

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
    // The + 1 turns the included last cell into an excluded pixel edge: columns 2 to 4 of 32-pixel
    // chips span map pixels 64 to 160.
    return m_context.WindowRect(cells.left * cw, cells.top * ch, (cells.right + 1) * cw,
                                (cells.bottom + 1) * ch);
}

void CSelectTool::DrawOnWindow(QPainter& painter) const {
    DrawWindowFrame(painter, FrameRect(), SelectionBrush());
}

QRegion CSelectTool::DrawnOnWindow(qreal devicePixelRatio) const {
    return WindowFrameArea(FrameRect(), devicePixelRatio);
}
