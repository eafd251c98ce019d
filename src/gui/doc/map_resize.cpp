#include "gui/doc/map_resize.h"

#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_commands.h"
#include "gui/doc/doc_windows.h"
#include "gui/doc/map_size_dlg.h"

void ResizeMap(CTessellorDoc& doc, IDocWindows* windows, const MapSizeDialogRunner& run) {
    CMapSizeDlg dlg;
    dlg.m_mapX = doc.m_mapWidth;
    dlg.m_mapY = doc.m_mapHeight;
    dlg.m_chipX = doc.m_chipWidth;
    dlg.m_chipY = doc.m_chipHeight;
    if (run(dlg) == QDialog::Accepted) {
        doc.m_mapWidth = dlg.m_mapX;
        doc.m_mapHeight = dlg.m_mapY;
        doc.m_chipWidth = dlg.m_chipX;
        doc.m_chipHeight = dlg.m_chipY;
    }
    if (windows) windows->MapSizeChanged();
}

void CDocCommands::OnMapResize() {
    ResizeMap(m_doc, &m_windows, [](CMapSizeDlg& dlg) { return dlg.exec(); });
}
