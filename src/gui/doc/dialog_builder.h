#pragma once

#include <QHash>

#include "res/dialog_layouts.h"

class QDialog;
class QWidget;

// Makes the controls of a dialog template on the dialog, in template order (so in tab order),
// at the template's places converted from dialog units with the dialog's font, and sizes the
// dialog to the template. Returns the controls that have an id, by id.
QHash<int, QWidget*> BuildDialogControls(QDialog& dialog, const DialogLayout& layout);
