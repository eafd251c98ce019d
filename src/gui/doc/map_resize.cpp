#include "gui/doc/map_resize.h"

#include "core/doc/tessellor_doc.h"
#include "gui/app/main_frame.h"  // completes the app header's frame pointer
#include "gui/app/tessellor_app.h"
#include "gui/doc/map_size_dlg.h"
#include "gui/view/tessellor_view.h"

void ResizeMap(CTessellorDoc& doc, CTessellorView* view, const MapSizeDialogRunner& run) {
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
    if (view) {
        view->OnInitialUpdate();
        view->InvalidateAll(true);
    }
}

void CTessellorDoc::OnMapResize() {
    CTessellorApp* app = AfxGetApp();
    ResizeMap(*this, app ? app->GetActiveView() : nullptr,
              [](CMapSizeDlg& dlg) { return dlg.exec(); });
}
