#pragma once

#include <QHash>

#include "platform/dialog_template.h"

class QDialog;
class QWidget;

// Makes the controls of a dialog template on the dialog in template order, so Tab visits the
// tab stops in that order, at the template's places converted from dialog units in the dialog
// font, and sizes the dialog to the template. OK accepts and Cancel rejects; an icon control
// shows the dialog's window icon at its own size. Returns the controls that have an id, by id.
QHash<int, QWidget*> BuildDialogControls(QDialog& dialog, const CDialogTemplate& layout);
