/*
 * Turns the static menu and tool bar layouts into Qt widgets, walking each layout in order so the
 * items appear as listed. Commands get their actions from the router, while ID_SEPARATOR entries
 * become separators and never reach it.
 */
#include "platform/menu_builder.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "platform/command_router.h"
#include "res/command_ids.h"
#include "res/menus.h"
#include "res/toolbars.h"

void BuildMenuBar(QMenuBar* menuBar, CCommandRouter& router) {
    for (const MenuLayout& layout : MainMenuLayout()) {
        QMenu* menu = menuBar->addMenu(QString::fromUtf8(layout.title));
        router.WatchMenu(menu);
        for (int id : layout.items) {
            if (id == ID_SEPARATOR)
                menu->addSeparator();
            else
                menu->addAction(router.Action(id));
        }
    }
}

void BuildToolBar(QToolBar* toolBar, CCommandRouter& router, int toolBarId) {
    const ToolBarLayout* layout = FindToolBarLayout(toolBarId);
    // An id without a layout leaves the bar untouched, its icon size included.
    if (!layout) return;
    toolBar->setIconSize(QSize(TOOLBAR_BUTTON_WIDTH, TOOLBAR_BUTTON_HEIGHT));
    for (int id : layout->items) {
        if (id == ID_SEPARATOR)
            toolBar->addSeparator();
        else
            toolBar->addAction(router.Action(id));
    }
}
