#pragma once

#include <QString>

class QIcon;

// Message boxes and file dialogs go through one service that the application installs at
// start-up; tests install a scripted one, so no test ever blocks on a modal dialog.
// YesNoEscapeCancels shows Yes and No, while Escape and the close box answer Cancel: for a
// question whose No throws something away, so that only the button itself does.
enum class MsgButtons { Ok, YesNo, YesNoCancel, YesNoEscapeCancels };
enum class MsgResult { Ok, Yes, No, Cancel };

struct CFileDialogRequest {
    bool save = false;      // save form (asks before replacing) or open form
    QString title;          // window title; empty for the platform's own
    QString filter;         // Qt filter text, e.g. "Tessel ﾌｧｲﾙ (*.map)"
    QString defaultSuffix;  // added to a name typed without one, without the dot
    QString initialName;    // the name field's start text
    bool mustExist = true;  // open form: only an existing file's name is taken
};

class IDialogService {
public:
    virtual ~IDialogService() = default;
    // Modal message box captioned "Tessellor".
    virtual MsgResult ShowMessage(const QString& text, MsgButtons buttons) = 0;
    // The chosen file's full path, or an empty string when the dialog was cancelled.
    virtual QString AskFileName(const CFileDialogRequest& request) = 0;
};

// The caption and icon of the Qt service's message boxes: the application title and icon,
// which the application sets at start-up.
void SetMessageBoxLook(const QString& caption, const QIcon& icon);

// The installed service; a QMessageBox/QFileDialog one until another is installed.
IDialogService& DialogService();
// Installs a service (not owned); null puts the Qt one back.
void InstallDialogService(IDialogService* service);

// The framework's message box: the text with OK (or Yes and No, or Yes, No and Cancel),
// caption "Tessellor"; see MsgButtons.
MsgResult AfxMessageBox(const QString& text, MsgButtons buttons = MsgButtons::Ok);
