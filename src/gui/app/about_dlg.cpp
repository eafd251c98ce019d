/*
 * Builds the modal about box in its constructor, setting the window icon before the controls are
 * laid out.
 */
#include "gui/app/about_dlg.h"

#include "platform/dialog_builder.h"
#include "platform/main_wnd.h"
#include "res/command_ids.h"
#include "res/dialog_layouts.h"
#include "res/toolbars.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(DialogOwner(parent)) {
    setModal(true);
    // The icon control shows the window icon.
    setWindowIcon(AppIcon());
    BuildDialogControls(*this, *FindDialogLayout(IDD_ABOUTBOX));
}
