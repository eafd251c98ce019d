#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>

// What one command is: its menu caption, its prompt, where the tool bars show it, whether its
// item or button shows a check mark, and whether it is one of the program's own commands,
// which show no prompt and no tooltip. Its keys are the accelerator table's.
enum CommandFlags : unsigned {
    CMD_NONE = 0,
    CMD_CHECK = 1u << 0,  // a check mark on the item, the button shown pressed
    CMD_OWN = 1u << 1,    // one of the program's own commands
};

struct CCommandInfo {
    int id;
    const char* caption;  // menu caption without the key text; "" when in no menu
    const char* prompt;   // status bar text, then "\n" and the tooltip; "" when none
    int toolBar;          // IDR_MAINFRAME, IDR_MAPTOOL, or 0 when on no tool bar
    int image;            // index of its image in that tool bar's strip, -1 when none
    unsigned flags;       // CommandFlags
};

// Every command id, in the order of the table.
QList<int> CommandIds();
// The row of a command id, or null for an id that is no command.
const CCommandInfo* FindCommand(int id);

// The menu item's text as the resource has it: caption, then "\t" and the text of the
// command's first accelerator when it has one, e.g. "新規作成(&N)\tCtrl+N". Empty for a
// command in no menu.
QString MenuItemText(int id);

bool IsProgramCommand(int id);
bool IsCheckCommand(int id);
