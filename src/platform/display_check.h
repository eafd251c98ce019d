#pragma once

#include <QString>
#include <QStringList>

// The command line without Qt's own options and their values (-platform NAME, -style NAME,
// -reverse, ...), so it can be checked before Qt has started. arguments[0] is the program.
QStringList WithoutQtOptions(const QStringList& arguments);

// Why the editor would find no display, as one line for the user; empty when a display is at
// hand or the platform chosen (-platform, QT_QPA_PLATFORM) needs none, such as offscreen. Qt
// itself would abort without one.
QString MissingDisplay(const QStringList& arguments);
