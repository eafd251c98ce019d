#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"
#include "gui/view/tessellor_view.h"
#include "platform/chip_sheet_file.h"
#include "res/command_ids.h"
#include "res/strings.h"

namespace {

struct CToolCommand {
    int id;
    int tool;
};

const CToolCommand TOOL_COMMANDS[] = {
    {ID_TOOL_SELECT, TOOL_SELECT}, {ID_TOOL_PEN, TOOL_PEN},   {ID_TOOL_LINE, TOOL_LINE},
    {ID_TOOL_RECT, TOOL_RECT},     {ID_TOOL_FILL, TOOL_FILL},
};

}  // namespace

void CTessellorView::RegisterCommands() {
    for (const CToolCommand& c : TOOL_COMMANDS) {
        const int tool = c.tool;
        // A tool change neither repaints nor touches a drag in progress.
        OnCommandId(
            c.id, [this, tool] { m_tool = tool; },
            [this, tool](CCmdUI& ui) { ui.SetCheck(m_tool == tool); });
    }
    // Always enabled, also with an empty history, no selection or an empty clipboard.
    OnCommandId(ID_EDIT_UNDO, [this] { OnEditUndo(); });
    OnCommandId(
        ID_EDIT_REDO, [this] { OnEditRedo(); }, [](CCmdUI& ui) { ui.Enable(CanRedo()); });
    OnCommandId(ID_EDIT_COPY, [this] { OnEditCopy(); });
    OnCommandId(ID_EDIT_CUT, [this] { OnEditCut(); });
    OnCommandId(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    RegisterPrintCommands();
    RegisterZoomCommands();
}

void CTessellorView::OnEditUndo() {
    // Only an undo that reports success marks the document modified; the repaint comes either way.
    if (UndoLastAction()) m_pDocument->SetModifiedFlag(true);
    InvalidateAll(true);
}

// No clean point: undo and redo always mark the map modified, as the history outlives New and
// Open and the pen's stamp writes outside it, so no step of it is known to match the file.
void CTessellorView::OnEditRedo() {
    if (RedoLastUndoneAction()) m_pDocument->SetModifiedFlag(true);
    InvalidateAll(true);
}

void CTessellorView::LoadChipBitmap(QString fileName) {
    LoadChipBitmap(ReadChipSheetFile(fileName));
}

void CTessellorView::LoadChipBitmap(const CChipSheetFile& file) {
    if (!LoadChipSheetInto(
            m_chipSurface, file,
            {LoadResString(IDS_CHIP_LOAD_FAILED), LoadResString(IDS_CHIP_IS_FOLDER),
             LoadResString(IDS_CHIP_NOT_REGULAR_FILE), LoadResString(IDS_UNDECODABLE_NAME)}))
        return;
    m_pDocument->m_chipBitmapWidth = uint32_t(m_chipSurface.Width());
    m_pDocument->m_chipBitmapHeight = uint32_t(m_chipSurface.Height());
    InvalidateAll(true);
}
