#include "core/history/edit_history.h"

#include <utility>

std::vector<std::unique_ptr<CEditAction>> g_history;
uint32_t g_doneCount = 0;
CCellEditAction* g_currentAction = nullptr;

namespace {

HistoryMessageHook& MessageHook() {
    static HistoryMessageHook hook;
    return hook;
}

CEditAction* LastAppliedAction() {
    if (g_doneCount == 0 || g_doneCount > g_history.size()) return nullptr;
    return g_history[g_doneCount - 1].get();
}

// A new action ends what redo could bring back: the undone actions go, newest first.
void DropUndoneActions() {
    while (g_history.size() > g_doneCount) {
        if (g_history.back().get() == g_currentAction) g_currentAction = nullptr;
        g_history.pop_back();
    }
}

void Append(std::unique_ptr<CEditAction> action) {
    DropUndoneActions();
    g_history.push_back(std::move(action));
    g_doneCount = uint32_t(g_history.size());
}

// A rectangle wholly off the map is a step that recorded nothing.
bool WroteCells(const CEditAction& action) {
    const auto* cells = dynamic_cast<const CCellEditAction*>(&action);
    return !cells || cells->RecordedCells() > 0;
}

}  // namespace

CCellEditAction* BeginEditAction() {
    auto action = std::make_unique<CCellEditAction>();
    CCellEditAction* begun = action.get();
    Append(std::move(action));
    g_currentAction = begun;
    return begun;
}

void PushAppliedAction(std::unique_ptr<CEditAction> action) { Append(std::move(action)); }

CCellEditAction* RecordingAction() {
    return g_currentAction && LastAppliedAction() == g_currentAction ? g_currentAction : nullptr;
}

void ApplyCurrentAction() {
    if (CEditAction* action = LastAppliedAction()) action->Apply();
}

size_t ApplyCurrentActionFrom(size_t firstNew) {
    CEditAction* action = LastAppliedAction();
    if (!action) return firstNew;
    // While a stroke runs the last applied action is the current one; a cast per column of a
    // fill would show in its cost.
    auto* cells =
        action == g_currentAction ? g_currentAction : dynamic_cast<CCellEditAction*>(action);
    if (!cells) {
        action->Apply();
        return firstNew;
    }
    // The records before firstNew already stand in the grid, and a later record of the same
    // cell comes after them, so writing only the rest leaves every cell as a full Apply would.
    cells->ApplyFrom(firstNew);
    return cells->ApplyList().size();
}

bool UndoLastAction() {
    if (g_doneCount == 0) {
        if (MessageHook()) MessageHook()(HistoryMessage::NothingToUndo);
        return false;
    }
    --g_doneCount;
    if (g_doneCount >= g_history.size()) return false;
    CEditAction& action = *g_history[g_doneCount];
    action.Undo();
    return WroteCells(action);
}

bool RedoLastUndoneAction() {
    if (!CanRedo()) return false;
    CEditAction& action = *g_history[g_doneCount];
    ++g_doneCount;
    action.Apply();
    return WroteCells(action);
}

bool CanRedo() { return g_doneCount < g_history.size(); }

void ClearEditHistory() {
    for (auto& action : g_history) action.reset();
    g_history.clear();
    g_doneCount = 0;
    g_currentAction = nullptr;
}

void SetHistoryMessageHook(HistoryMessageHook hook) { MessageHook() = std::move(hook); }
