#include "gui/view/tools/rect_tool.h"

#include "core/doc/tessellor_doc.h"
#include "core/history/edit_action.h"
#include "gui/view/tools/preview_canvas.h"
#include "gui/view/tools/tool_context.h"

CRectTool::CRectTool(CToolContext& context) : CDragTool(context, DragCorners()) {}

// An action is begun also for a rectangle wholly off the map, so one undo step then changes
// nothing. Each column is applied once it is recorded; writing only the new column's entries
// leaves the grid as re-applying the whole action would, as nothing else writes it meanwhile.
void CRectTool::OnRelease() {
    const CellRect cells = Cells();
    CCellEditAction& action = m_context.BeginEditAction();
    if (cells.IsEmpty() || cells.left < 0 || cells.top < 0) return;
    action.Reserve(size_t(cells.right - cells.left + 1) * size_t(cells.bottom - cells.top + 1));
    const uint16_t chip = m_context.Document().SelectedChip();
    size_t applied = 0;
    for (int64_t x = cells.left; x <= cells.right; ++x) {
        action.RecordColumn(int32_t(x), int32_t(cells.top), int32_t(cells.bottom), chip);
        applied = m_context.ApplyCurrentActionFrom(applied);
    }
}

void CRectTool::DrawPreview(CPreviewCanvas& canvas) const {
    const CellRect cells = Intersect(Cells(), canvas.CellsInBuffer());
    for (int64_t x = cells.left; x <= cells.right; ++x)
        for (int64_t y = cells.top; y <= cells.bottom; ++y) canvas.DrawSelectedChip(x, y);
    canvas.DrawHoverChip();
}
