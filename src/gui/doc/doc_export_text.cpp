#include <QDir>

#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_strings.h"
#include "platform/dialogs.h"

void CTessellorDoc::OnFileExportText() {
    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Save txt file");
    request.filter = QStringLiteral("bitmap files(*.txt)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString path = DialogService().AskFileName(request);
    if (path.isEmpty()) return;

    // The caption names the export, while File Save keeps the .map file's path.
    SetTitle(TitleOfPath(path));
    if (!WriteTextFile(FileSystemPath(path))) {
        AfxMessageBox(QStringLiteral("テキストファイルに書き込めませんでした: %1")
                          .arg(QDir::toNativeSeparators(path)));
    }
}
