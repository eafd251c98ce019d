#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString g_caption;
QIcon g_icon;

// The service the application runs with: real, modal Qt dialogs over the active window.
class CQtDialogService : public IDialogService {
public:
    MsgResult ShowMessage(const QString& text, MsgButtons buttons) override {
        QMessageBox::StandardButtons shown = QMessageBox::Ok;
        if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoEscapeCancels)
            shown = QMessageBox::Yes | QMessageBox::No;
        if (buttons == MsgButtons::YesNoCancel)
            shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        const bool question = buttons != MsgButtons::Ok;
        QMessageBox box(question ? QMessageBox::Question : QMessageBox::Warning, g_caption, text,
                        shown, QApplication::activeWindow());
        box.setWindowIcon(g_icon);
        // Messages name files, and a name such as "<a href=...>" must not turn into markup.
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
        // Escape and the close box answer Cancel where there is one, else No.
        if (buttons == MsgButtons::YesNoCancel) box.setEscapeButton(QMessageBox::Cancel);
        if (buttons == MsgButtons::YesNoEscapeCancels) {
            // A Cancel nobody sees takes Escape and the close box.
            QPushButton* cancel = box.addButton(QMessageBox::Cancel);
            cancel->hide();
            box.setEscapeButton(cancel);
        }
        const int answer = box.exec();
        if (!question) return MsgResult::Ok;
        if (answer == QMessageBox::Yes) return MsgResult::Yes;
        return answer == QMessageBox::Cancel ? MsgResult::Cancel : MsgResult::No;
    }

    QString AskFileName(const CFileDialogRequest& request) override {
        QFileDialog dialog(QApplication::activeWindow(), request.title, QString(), request.filter);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // A name the dialog need not find goes on to the caller, which says what became of it.
        const bool anyName = request.save || !request.mustExist;
        dialog.setFileMode(anyName ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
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

CQtDialogService g_qtDialogs;
IDialogService* g_dialogs = &g_qtDialogs;

}  // namespace

void SetMessageBoxLook(const QString& caption, const QIcon& icon) {
    g_caption = caption;
    g_icon = icon;
}

IDialogService& DialogService() { return *g_dialogs; }

void InstallDialogService(IDialogService* service) { g_dialogs = service ? service : &g_qtDialogs; }

MsgResult AfxMessageBox(const QString& text, MsgButtons buttons) {
    return DialogService().ShowMessage(text, buttons);
}
