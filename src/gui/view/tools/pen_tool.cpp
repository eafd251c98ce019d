#include "gui/view/tools/pen_tool.h"

#include "core/doc/chip_index.h"
#include "core/doc/tessellor_doc.h"
#include "gui/view/tools/preview_canvas.h"
#include "gui/view/tools/tool_context.h"

// The press is recorded but not applied yet: the stamp writes the same value there.
void CPenTool::OnPress(CellPoint cell) {
    m_context.BeginEditAction();
    m_context.RecordCell(cell.x, cell.y, m_context.Document().SelectedChip());
    StampPaletteSelection(cell);
}

// Each step applies the whole stroke so far. The cell is repainted even when it lies outside
// the grid and nothing was recorded.
void CPenTool::OnMove(CellPoint cell) {
    m_context.RecordCell(cell.x, cell.y, m_context.Document().SelectedChip());
    m_context.ApplyCurrentAction();
    m_context.InvalidateCell(cell.x, cell.y);
}

void CPenTool::OnRelease() { m_context.ApplyCurrentAction(); }

// The pen has no layer of its own: the chip under the mouse shows where it paints.
void CPenTool::DrawPreview(CPreviewCanvas& canvas) const { canvas.DrawHoverChip(); }

// Only the clicked cell enters the history; the rest of the stamp goes straight into the grid
// and stays there after an undo. It is not cut at the map, only at the grid.
void CPenTool::StampPaletteSelection(CellPoint cell) {
    CTessellorDoc& doc = m_context.Document();
    const uint32_t perRow = ChipsPerRow(doc.m_chipBitmapWidth, doc.m_chipWidth);
    for (int i = 0; i <= doc.m_chipSelRight - doc.m_chipSelLeft; ++i) {
        for (int j = 0; j <= doc.m_chipSelBottom - doc.m_chipSelTop; ++j) {
            const int64_t x = int64_t(cell.x) + i;
            const int64_t y = int64_t(cell.y) + j;
            if (!InGrid(x, y)) continue;
            doc.SetCell(uint32_t(x), uint32_t(y),
                        ChipIndexAt(doc.m_chipSelLeft + i, doc.m_chipSelTop + j, perRow));
        }
    }
}
