#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
// Undoes the last applied action, or reports NothingToUndo through the message hook. True when
// the undo wrote recorded cells back; false for an empty step or nothing to undo.
bool UndoLastAction();
// Applies the most recently undone action again; true when it wrote recorded cells. With
// nothing undone it does nothing (the command is disabled then).
bool RedoLastUndoneAction();
bool CanRedo();
// Appends an action whose change already stands in the grid (a paste), deleting the undone
// actions first, as BeginEditAction does.
void PushAppliedAction(std::unique_ptr<CEditAction> action);
// g_currentAction while it is the last applied action, else null: a stroke whose action was
// undone, or followed by another, records nothing more, so a redo puts back only what it wrote.
CCellEditAction* RecordingAction();
// Deletes every action, front to back.
void ClearEditHistory();

// How the history shows its one message; the gui installs a message box with the message's
// text. Without a hook the message is dropped.
enum class HistoryMessage { NothingToUndo };
using HistoryMessageHook = std::function<void(HistoryMessage message)>;
void SetHistoryMessageHook(HistoryMessageHook hook);
