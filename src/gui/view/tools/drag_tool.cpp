/*
 * Holds a drag as two corners in the document, reached through pointers to members, so one set of
 * handlers serves both the drag fields and the selection fields. A press puts both corners on one
 * cell, moves shift only the end, and derived tools read the result through Start, End and Cells.
 */
#include "gui/view/tools/drag_tool.h"

#include "core/doc/tessellor_doc.h"
#include "gui/view/tools/tool_context.h"

CDragTool::Corners CDragTool::DragCorners() {
    return Corners{&CTessellorDoc::m_dragStartX, &CTessellorDoc::m_dragStartY,
                   &CTessellorDoc::m_dragEndX, &CTessellorDoc::m_dragEndY};
}

CDragTool::Corners CDragTool::SelectionCorners() {
    return Corners{&CTessellorDoc::m_selStartX, &CTessellorDoc::m_selStartY,
                   &CTessellorDoc::m_selEndX, &CTessellorDoc::m_selEndY};
}

CDragTool::CDragTool(CToolContext& context, Corners corners)
    : CMapTool(context), m_corners(corners) {}

void CDragTool::OnPress(CellPoint cell) {
    CTessellorDoc& doc = m_context.Document();
    doc.*m_corners.startX = doc.*m_corners.endX = cell.x;
    doc.*m_corners.startY = doc.*m_corners.endY = cell.y;
}

// Only the area around the new end is repainted; what the old end left outside it stays until
// the button comes up and the whole view is repainted.
void CDragTool::OnMove(CellPoint cell) {
    CTessellorDoc& doc = m_context.Document();
    doc.*m_corners.endX = cell.x;
    doc.*m_corners.endY = cell.y;
    // The corners go out unsorted, as the end may lie left of or above the start.
    m_context.InvalidateDragRect(doc.*m_corners.startX, doc.*m_corners.startY, cell.x, cell.y);
}

CellPoint CDragTool::Start() const {
    const CTessellorDoc& doc = m_context.Document();
    return CellPoint{doc.*m_corners.startX, doc.*m_corners.startY};
}

CellPoint CDragTool::End() const {
    const CTessellorDoc& doc = m_context.Document();
    return CellPoint{doc.*m_corners.endX, doc.*m_corners.endY};
}

// Sorts the corners: a drag from (5, 2) to (3, 4) gives columns 3 to 5 and rows 2 to 4. One lying
// wholly past the last walked column comes out empty, with right below left.
CellRect CDragTool::Cells() const {
    const CTessellorDoc& doc = m_context.Document();
    const CellPoint s = Start();
    const CellPoint e = End();
    return CellsBetween(s.x, s.y, e.x, e.y, doc.m_mapWidth, doc.m_mapHeight);
}
