#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_strings.h"
#include "gui/doc/doc_windows.h"
#include "platform/dialogs.h"
#include "res/strings.h"

// ID_FILE_LOADCHIP: a .bmp chosen in a dialog names the document and goes into the view, then
// into the palette.
void CTessellorDoc::OnFileLoadChip() {
    // A typed name of a missing file is taken and fails to load, as an unreadable one does.
    const QString path = DialogService().AskFileName({false, LoadResString(IDS_LOAD_CHIP_TITLE),
                                                      LoadResString(IDS_LOAD_CHIP_FILTER),
                                                      QStringLiteral("bmp"), QString(), false});
    if (path.isEmpty()) return;

    // A file that fails to load still names the document, and each window tries on its own.
    SetTitle(TitleOfPath(path));
    m_chipSheetPath = path.toStdString();
    if (m_pWindows) m_pWindows->LoadChipBitmap(path);
}
