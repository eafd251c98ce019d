#include "gui/app/command_specs.h"

#include "res/accelerators.h"
#include "res/command_table.h"
#include "res/strings.h"
#include "res/toolbars.h"

namespace {

CCommandSpec SpecOf(int id) {
    CCommandSpec spec;
    spec.id = id;
    spec.text = MenuItemText(id);
    spec.keys = CommandShortcuts(id);
    spec.icon = ToolBarIcon(id);
    spec.checkable = IsCheckCommand(id);
    if (IsProgramCommand(id)) {
        // A blank status tip, unlike an empty one, clears the message pane instead of
        // bringing back the idle text, which is what a command without a prompt shows.
        spec.statusTip = QStringLiteral(" ");
    } else {
        spec.statusTip = StatusPrompt(id);
        spec.toolTip = ToolTipPrompt(id);
    }
    return spec;
}

}  // namespace

std::vector<CCommandSpec> CommandSpecs() {
    std::vector<CCommandSpec> specs;
    for (int id : CommandIds()) specs.push_back(SpecOf(id));
    return specs;
}
