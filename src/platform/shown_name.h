#pragma once

#include <QString>

// A file's name or path as captions and messages show it: native separators, and every control
// character (C0, DEL, C1) and bidirectional override or isolate written as a visible escape
// ("\n", "\u202E"), so a name can neither break a line nor read as another name. Only for
// showing: the file is opened and saved by its real name.
QString ShownFileName(const QString& name);
