#include "support/scripted_dialogs.h"

MsgResult ScriptedDialogs::ShowMessage(const QString& text, MsgButtons buttons) {
    messages << text;
    if (!answers.isEmpty()) return answers.takeFirst();
    return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
}

QString ScriptedDialogs::AskFileName(const CFileDialogRequest& request) {
    fileRequests << request;
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}
