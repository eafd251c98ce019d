#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/history/edit_action.h"

// The program-wide history: all actions oldest first; the first g_doneCount are applied.
extern std::vector<std::unique_ptr<CEditAction>> g_history;
extern uint32_t g_doneCount;
extern CCellEditAction* g_currentAction;  // not owning; null before the first action

// Deletes the undone actions (newest first), appends a new empty action and returns it.
CCellEditAction* BeginEditAction();
// Applies the last applied action again (not necessarily g_currentAction).
void ApplyCurrentAction();
// As ApplyCurrentAction, but writes only the records from firstNew on; returns the number of
// records, to pass as firstNew next time. Gives the same grid as ApplyCurrentAction when the
// earlier records were applied and nothing unrecorded wrote those cells since (a fill run in
// one loop). With no applied action it does nothing and returns firstNew.
size_t ApplyCurrentActionFrom(size_t firstNew);
// Undoes the last applied action, or reports "最初です。" through the message hook. True when
// the undo wrote recorded cells back; false for an empty step or nothing to undo.
bool UndoLastAction();
// Deletes every action, front to back.
void ClearEditHistory();

// How the history shows its one message; the gui installs a message box. Without a hook the
// message is dropped.
using HistoryMessageHook = std::function<void(const std::string& text)>;
void SetHistoryMessageHook(HistoryMessageHook hook);
