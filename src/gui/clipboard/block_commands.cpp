#include <QByteArray>
#include <vector>

#include "core/clipboard/map_block.h"
#include "core/doc/grid.h"
#include "core/doc/little_endian.h"
#include "core/doc/tessellor_doc.h"
#include "gui/view/tessellor_view.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"

namespace {

// Whether a pasted block reached a cell: it has cells and its corner lies inside the grid.
bool PasteWroteCells(const QByteArray& block, uint32_t tx, uint32_t ty) {
    const auto* data = reinterpret_cast<const uint8_t*>(block.constData());
    return LoadLE16(data) > 0 && LoadLE16(data + 2) > 0 && tx < GRID_SIZE && ty < GRID_SIZE;
}

}  // namespace

// Copy fails silently, as a clipboard that cannot be reached leaves nothing to tell.
void CTessellorView::OnEditCopy() {
    std::vector<uint8_t> block;
    if (!BuildMapBlock(*m_pDocument, block)) return;
    SetClipboardMapBlock(
        QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
}

void CTessellorView::OnEditCut() { AfxMessageBox(QStringLiteral("OnEditCut")); }

// Paste goes straight into the grid, outside the edit history.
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
        readable = PasteMapBlock(doc, reinterpret_cast<const uint8_t*>(block.constData()),
                                 size_t(block.size()), tx, ty) == BlockPaste::Pasted;
        if (readable && PasteWroteCells(block, tx, ty)) doc.SetModifiedFlag(true);
    }
    if (!readable) AfxMessageBox(QStringLiteral("GlobalBuffer == NULL"));
    InvalidateAll(true);
}
