/*
 * Logs each call first, then consumes the oldest prepared answer, so tests must queue answers in
 * the order the dialogs will open.
 */
#include "support/scripted_dialogs.h"

MsgResult ScriptedDialogs::ShowMessage(const QString& text, MsgButtons buttons) {
    messages << text;
    // The parameter hides the member list of the same name, hence this->.
    this->buttons << buttons;
    // A queued answer is returned without checking that it fits the buttons.
    if (!answers.isEmpty()) return answers.takeFirst();
    switch (buttons) {
        case MsgButtons::YesNo:
            return MsgResult::No;
        case MsgButtons::YesNoCancel:
        case MsgButtons::YesNoEscapeCancels:
            return MsgResult::Cancel;
        default:
            return MsgResult::Ok;
    }
}

QString ScriptedDialogs::AskFileName(const CFileDialogRequest& request) {
    fileRequests << request;
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}
