#include "gui/doc/map_resize.h"

#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_windows.h"
#include "gui/doc/map_size_dlg.h"

void ResizeMap(CTessellorDoc& doc, IDocWindows* windows, const MapSizeDialogRunner& run) {
    CMapSizeDlg dlg;
    dlg.m_mapX = doc.m_mapWidth;
    dlg.m_mapY = doc.m_mapHeight;
    dlg.m_chipX = doc.m_chipWidth;
    dlg.m_chipY = doc.m_chipHeight;
    if (run(dlg) == QDialog::Accepted) {
        // Only W and H are saved; a chip size alone changes nothing Save writes.
        const bool resized = doc.m_mapWidth != dlg.m_mapX || doc.m_mapHeight != dlg.m_mapY;
        doc.m_mapWidth = dlg.m_mapX;
        doc.m_mapHeight = dlg.m_mapY;
        doc.m_chipWidth = dlg.m_chipX;
        doc.m_chipHeight = dlg.m_chipY;
        if (resized) doc.SetModifiedFlag(true);
    }
    if (windows) windows->MapSizeChanged();
}

// ID_MAP_RESIZE: the view is laid out anew whether the dialog ended with OK or not.
void CTessellorDoc::OnMapResize() {
    ResizeMap(*this, m_pWindows, [](CMapSizeDlg& dlg) { return dlg.exec(); });
}
