#include <QByteArray>
#include <vector>

#include "core/clipboard/map_block.h"
#include "core/clipboard/paste_action.h"
#include "core/doc/tessellor_doc.h"
#include "gui/view/tessellor_view.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "res/strings.h"

// Copy fails silently, as a clipboard that cannot be reached leaves nothing to tell.
void CTessellorView::OnEditCopy() {
    std::vector<uint8_t> block;
    if (!BuildMapBlock(*m_pDocument, block)) return;
    SetClipboardMapBlock(
        QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
}

void CTessellorView::OnEditCut() { AfxMessageBox(LoadResString(IDS_EDIT_CUT)); }

// A paste that wrote cells is one action of the history, so a mistaken one can be undone.
void CTessellorView::OnEditPaste() {
    CTessellorDoc& doc = *m_pDocument;
    const uint32_t tx = uint32_t(m_lastMouse.x()) / doc.m_chipWidth;
    const uint32_t ty = uint32_t(m_lastMouse.y()) / doc.m_chipHeight;
    QByteArray block;
    const ClipboardBlock state = GetClipboardMapBlock(block);
    bool readable = state != ClipboardBlock::Unreadable;
    if (state == ClipboardBlock::Present) {
        // A block too short for its own header, or too large for the scratch, is as good as
        // one that cannot be reached.
        bool wrote = false;
        readable = PasteMapBlockAsAction(doc, reinterpret_cast<const uint8_t*>(block.constData()),
                                         size_t(block.size()), tx, ty, wrote) == BlockPaste::Pasted;
        if (wrote) doc.SetModifiedFlag(true);
    }
    if (!readable) AfxMessageBox(LoadResString(IDS_PASTE_UNREADABLE));
    InvalidateAll(true);
}
