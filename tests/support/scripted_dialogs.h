#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/dialogs.h"

// Records every message shown and every file dialog asked, and answers from prepared queues.
// An unprepared message answers Ok (No for Yes/No, Cancel for Yes/No/Cancel and for Escape
// on Yes/No); an unprepared file dialog is cancelled.
class ScriptedDialogs : public IDialogService {
public:
    ScriptedDialogs() { InstallDialogService(this); }
    ~ScriptedDialogs() override { InstallDialogService(nullptr); }

    MsgResult ShowMessage(const QString& text, MsgButtons buttons) override;
    QString AskFileName(const CFileDialogRequest& request) override;

    QStringList messages;                      // every text shown, in order
    QVector<MsgButtons> buttons;               // the buttons of each, in order
    QVector<CFileDialogRequest> fileRequests;  // every file dialog asked, in order
    QVector<MsgResult> answers;                // next answers to message boxes
    QStringList fileNames;                     // next answers to file dialogs ("" = cancel)
};
