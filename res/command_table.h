#pragma once

#include <QString>
#include <vector>

// One row per command id: its menu text and where the tool bars show it. Keys live in the
// accelerator table, prompts in the string table.
struct CommandInfo {
    int id;
    const char* name;     // the identifier, e.g. "ID_FILE_NEW"
    const char* caption;  // menu caption without the key text; "" when in no menu
    const char* keyText;  // the key text shown after the tab; "" when none
    int toolBar;          // IDR_MAINFRAME, IDR_MAPTOOL, or 0 when on no tool bar
    int image;            // index of its image in that tool bar's strip, -1 when none
};

const std::vector<CommandInfo>& CommandTable();
// The row of a command id, or null for an id that is no command.
const CommandInfo* FindCommand(int id);

// The menu item's text as the resource has it: caption, then "\t" and the key text when there
// is one, e.g. "新規作成(&N)\tCtrl+N". Empty for a command in no menu.
QString MenuItemText(int id);

// The program's own commands (32771 to 32778) have no prompt and no tooltip.
bool IsProgramCommand(int id);
