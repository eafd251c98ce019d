#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "res/command_ids.h"
#include "res/strings.h"
#include "res/toolbars.h"

namespace {

// The service the application runs with: real, modal Qt dialogs over the active window.
class QtDialogService : public IDialogService {
public:
    MsgResult ShowMessage(const QString& text, MsgButtons buttons) override {
        const bool yesNo = buttons == MsgButtons::YesNo;
        QMessageBox box(yesNo ? QMessageBox::Question : QMessageBox::Warning,
                        LoadResString(AFX_IDS_APP_TITLE), text,
                        yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setWindowIcon(AppIcon());
        box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
        const int answer = box.exec();
        if (!yesNo) return MsgResult::Ok;
        return answer == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    }

    QString AskFileName(const FileDialogRequest& request) override {
        QFileDialog dialog(QApplication::activeWindow(), request.title, QString(), request.filter);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        // A pattern such as "*.bmp" is what the filter already shows, not a name.
        if (!request.initialName.isEmpty() && !request.initialName.contains(QLatin1Char('*')) &&
            !request.initialName.contains(QLatin1Char('?')))
            dialog.selectFile(request.initialName);
        if (dialog.exec() != QDialog::Accepted) return QString();
        const QStringList files = dialog.selectedFiles();
        return files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();
    }
};

QtDialogService g_qtDialogs;
IDialogService* g_dialogs = &g_qtDialogs;

}  // namespace

IDialogService& DialogService() { return *g_dialogs; }

void InstallDialogService(IDialogService* service) { g_dialogs = service ? service : &g_qtDialogs; }

MsgResult AfxMessageBox(const QString& text, MsgButtons buttons) {
    return DialogService().ShowMessage(text, buttons);
}
