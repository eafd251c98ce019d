#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_commands.h"
#include "gui/doc/doc_strings.h"
#include "gui/doc/doc_windows.h"
#include "platform/dialogs.h"

void CDocCommands::OnFileLoadChip() {
    const QString path = DialogService().AskFileName({false, QStringLiteral("Open Bitmap File"),
                                                      QStringLiteral("bitmap files(*.bmp)"),
                                                      QStringLiteral("bmp"), QString()});
    if (path.isEmpty()) return;

    // A file that fails to load still names the document, and each window tries on its own.
    m_doc.SetTitle(TitleOfPath(path));
    m_windows.LoadChipBitmap(path);
}
