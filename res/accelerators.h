#pragma once

#include <QKeySequence>
#include <QList>

// Every key of a command in the order of the accelerator table of IDR_MAINFRAME; the first
// is the one the menu names.
QList<QKeySequence> CommandShortcuts(int id);
