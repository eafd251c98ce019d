#include "core/doc/tessellor_doc.h"
#include "gui/app/main_frame.h"  // completes the app header's frame pointer
#include "gui/app/tessellor_app.h"
#include "gui/doc/doc_strings.h"
#include "gui/palette/map_chip_wnd.h"
#include "gui/view/tessellor_view.h"
#include "platform/dialogs.h"

void CTessellorDoc::OnFileLoadChip() {
    FileDialogRequest request;
    request.save = false;
    request.title = QStringLiteral("Open Bitmap File");
    request.filter = QStringLiteral("bitmap files(*.bmp)");
    request.defaultSuffix = QStringLiteral("bmp");
    const QString path = DialogService().AskFileName(request);
    if (path.isEmpty()) return;

    // A file that fails to load still names the document, and each window tries on its own.
    SetTitle(TitleOfPath(path));
    CTessellorApp* app = AfxGetApp();
    if (!app) return;
    if (CTessellorView* view = app->GetActiveView()) view->LoadChipBitmap(path);
    // Read only now: the view's failure message runs an event loop, in which the user may
    // close the palette.
    if (CMapChipWnd* palette = app->m_pChipWnd) palette->LoadChipBitmap(path);
}
