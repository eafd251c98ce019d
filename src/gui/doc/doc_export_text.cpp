#include <QDir>

#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_strings.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"

void CTessellorDoc::OnFileExportText() {
    const QString path = DialogService().AskFileName({true, QStringLiteral("Save txt file"),
                                                      QStringLiteral("bitmap files(*.txt)"),
                                                      QStringLiteral("txt"), QString()});
    if (path.isEmpty()) return;

    // The caption names the export, while File Save keeps the .map file's path.
    SetTitle(TitleOfPath(path));
    if (MayNameAnotherFile(path)) {
        AfxMessageBox(QStringLiteral("テキストファイルに書き込めませんでした: %1\n%2")
                          .arg(QDir::toNativeSeparators(path), UndecodableNameReason()));
        return;
    }
    if (!WriteTextFile(FileSystemPath(path))) {
        AfxMessageBox(QStringLiteral("テキストファイルに書き込めませんでした: %1")
                          .arg(QDir::toNativeSeparators(path)));
    }
}
