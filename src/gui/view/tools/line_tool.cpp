#include "gui/view/tools/line_tool.h"

#include "core/doc/tessellor_doc.h"
#include "core/view/line_trace.h"
#include "gui/view/tools/preview_canvas.h"
#include "gui/view/tools/tool_context.h"

CLineTool::CLineTool(CToolContext& context) : CDragTool(context, DragCorners()) {}

// The start cell is recorded first and written by the first step's apply; a click without a
// move records it twice, once more as the trace comes back to it.
void CLineTool::OnRelease() {
    const CellPoint start = Start();
    const CellPoint end = End();
    const uint16_t chip = m_context.Document().SelectedChip();
    m_context.BeginEditAction();
    m_context.RecordCell(start.x, start.y, chip);
    bool first = true;
    TraceLine(start.x, start.y, end.x, end.y, [&](const CellPoint& c) {
        if (first) {
            first = false;
            return;
        }
        m_context.RecordCell(c.x, c.y, chip);
        m_context.ApplyCurrentAction();
    });
}

// Not cut at the map: the line shows wherever it will be committed.
void CLineTool::DrawPreview(CPreviewCanvas& canvas) const {
    const CellPoint start = Start();
    const CellPoint end = End();
    TraceLine(start.x, start.y, end.x, end.y,
              [&](const CellPoint& c) { canvas.DrawSelectedChip(c.x, c.y); });
    canvas.DrawHoverChip();
}
