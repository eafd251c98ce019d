#include "gui/view/tools/fill_tool.h"

#include "core/doc/tessellor_doc.h"
#include "core/view/fill_edit.h"
#include "gui/view/tools/tool_context.h"

// The whole fill is recorded before it is applied: the walk reads the cells as they were.
void CFillTool::OnPress(CellPoint cell) {
    const CTessellorDoc& doc = m_context.Document();
    const uint16_t chip = doc.SelectedChip();
    if (!FillChangesCells(doc, cell, chip)) return;
    const FillReach reach = m_context.ShiftAtPress() ? FillReach::Everywhere : FillReach::Connected;
    RecordFill(m_context.BeginEditAction(), doc, cell, chip, reach, m_spans);
    m_context.ApplyCurrentActionFrom(0);
}
