/*
 * Asks for a file name and writes the document there as text; an empty answer ends the command
 * before anything changes, and either kind of failure is told in a message box.
 */
#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_strings.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/shown_name.h"
#include "res/strings.h"

void CTessellorDoc::OnFileExportText() {
    const QString path = DialogService().AskFileName({true, LoadResString(IDS_EXPORT_TEXT_TITLE),
                                                      LoadResString(IDS_EXPORT_TEXT_FILTER),
                                                      QStringLiteral("txt"), QString()});
    if (path.isEmpty()) return;

    // The caption names the export, while File Save keeps the .map file's path.
    SetTitle(TitleOfPath(path));
    // Checked before the write, so a refused name leaves no file behind; the caption has already
    // changed by then.
    if (MayNameAnotherFile(path)) {
        AfxMessageBox(LoadResString(IDS_EXPORT_TEXT_FAILED).arg(ShownFileName(path)) +
                      QLatin1Char('\n') + LoadResString(IDS_UNDECODABLE_NAME));
        return;
    }
    if (!WriteTextFile(FileSystemPath(path))) {
        AfxMessageBox(LoadResString(IDS_EXPORT_TEXT_FAILED).arg(ShownFileName(path)));
    }
}
