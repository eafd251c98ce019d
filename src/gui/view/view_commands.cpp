#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"
#include "gui/view/tessellor_view.h"
#include "platform/chip_sheet_file.h"
#include "res/command_ids.h"

namespace {

int ToolOfCommand(int id) {
    switch (id) {
        case ID_TOOL_SELECT:
            return TOOL_SELECT;
        case ID_TOOL_PEN:
            return TOOL_PEN;
        case ID_TOOL_LINE:
            return TOOL_LINE;
        case ID_TOOL_RECT:
            return TOOL_RECT;
        default:
            return -1;
    }
}

bool IsEditCommand(int id) {
    return id == ID_EDIT_UNDO || id == ID_EDIT_COPY || id == ID_EDIT_CUT || id == ID_EDIT_PASTE;
}

}  // namespace

bool CTessellorView::OnCommand(int id) {
    const int tool = ToolOfCommand(id);
    if (tool >= 0) {
        // A tool change neither repaints nor touches a drag in progress.
        m_tool = tool;
        return true;
    }
    switch (id) {
        case ID_EDIT_UNDO:
            OnEditUndo();
            return true;
        case ID_EDIT_COPY:
            OnEditCopy();
            return true;
        case ID_EDIT_CUT:
            OnEditCut();
            return true;
        case ID_EDIT_PASTE:
            OnEditPaste();
            return true;
        default:
            return OnPrintCommand(id);
    }
}

bool CTessellorView::OnUpdateCommand(CCmdUI& ui) {
    const int tool = ToolOfCommand(ui.m_nID);
    if (tool >= 0) {
        ui.SetCheck(m_tool == tool);
        return true;
    }
    if (IsEditCommand(ui.m_nID) || IsPrintCommand(ui.m_nID)) {
        ui.Enable(true);
        return true;
    }
    return false;
}

void CTessellorView::OnEditUndo() {
    UndoLastAction();
    InvalidateAll(true);
}

void CTessellorView::LoadChipBitmap(QString fileName) {
    if (!LoadChipSheetInto(m_chipSurface, fileName)) return;
    m_pDocument->m_chipBitmapWidth = uint32_t(m_chipSurface.Width());
    m_pDocument->m_chipBitmapHeight = uint32_t(m_chipSurface.Height());
    InvalidateAll(true);
}
