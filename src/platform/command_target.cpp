#include "platform/command_target.h"

#include <utility>

bool CCmdTarget::OnCommand(int id) const {
    const auto it = m_commands.find(id);
    if (it == m_commands.end()) return false;
    // A copy, so a handler that re-registers its own id does not run a destroyed function.
    const Handler handler = it->second.handler;
    if (handler) handler();
    return true;
}

bool CCmdTarget::OnUpdateCommand(CCmdUI& ui) const {
    const auto it = m_commands.find(ui.m_nID);
    if (it == m_commands.end()) return false;
    if (it->second.update) it->second.update(ui);
    return true;
}

void CCmdTarget::OnCommandId(int id, Handler handler, UpdateHandler update) {
    m_commands[id] = CEntry{std::move(handler), std::move(update)};
}
