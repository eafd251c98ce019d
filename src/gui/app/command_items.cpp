#include "gui/app/command_items.h"

#include "res/accelerators.h"
#include "res/command_table.h"
#include "res/strings.h"
#include "res/toolbars.h"

namespace {

CCommandItem ItemOf(int id) {
    CCommandItem item;
    item.id = id;
    item.text = MenuItemText(id);
    item.keys = CommandShortcuts(id);
    item.icon = ToolBarIcon(id);
    item.checkable = IsCheckCommand(id);
    if (IsProgramCommand(id)) {
        // A blank status tip, unlike an empty one, clears the message pane instead of
        // bringing back the idle text, which is what a command without a prompt shows.
        item.statusTip = QStringLiteral(" ");
    } else {
        item.statusTip = StatusPrompt(id);
        item.toolTip = ToolTipPrompt(id);
    }
    return item;
}

}  // namespace

std::vector<CCommandItem> CommandItems() {
    std::vector<CCommandItem> items;
    for (int id : CommandIds()) items.push_back(ItemOf(id));
    return items;
}
