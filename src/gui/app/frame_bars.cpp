#include "gui/app/frame_bars.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "platform/command_router.h"
#include "res/command_ids.h"
#include "res/command_table.h"
#include "res/menus.h"
#include "res/strings.h"
#include "res/toolbars.h"

namespace {

class CNoToolTip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

// Adds the items of a menu or tool bar resource, ID_SEPARATOR standing for a separator.
template <class Bar>
void AddItems(Bar* bar, CCommandRouter& router, const std::vector<int>& items) {
    for (int id : items) {
        if (id == ID_SEPARATOR) {
            bar->addSeparator();
        } else if (QAction* action = router.Action(id)) {
            bar->addAction(action);
        }
    }
}

}  // namespace

void BuildFrameMenus(QMenuBar* bar, CCommandRouter& router) {
    for (const CMenuLayout& layout : MainMenuLayout()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(layout.title));
        router.WatchMenu(menu);
        menu->setSeparatorsCollapsible(false);
        AddItems(menu, router, layout.items);
        for (QAction* action : menu->actions()) action->setIconVisibleInMenu(false);
    }
}

QToolBar* BuildFrameToolBar(int resourceId, CCommandRouter& router, QMainWindow* frame) {
    auto* bar = new QToolBar(frame);
    bar->setObjectName(resourceId == IDR_MAINFRAME ? "toolbar" : "maptoolbar");
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(TOOLBAR_BUTTON_WIDTH, TOOLBAR_BUTTON_HEIGHT));
    if (const CToolBarLayout* layout = FindToolBarLayout(resourceId))
        AddItems(bar, router, layout->items);
    auto* noToolTip = new CNoToolTip(bar);
    for (QAction* action : bar->actions()) {
        if (!IsProgramCommand(action->data().toInt())) continue;
        if (QWidget* button = bar->widgetForAction(action)) button->installEventFilter(noToolTip);
    }
    return bar;
}

void KeepIdleMessage(QStatusBar* bar) {
    const QString idle = LoadResString(AFX_IDS_IDLEMESSAGE);
    QObject::connect(bar, &QStatusBar::messageChanged, bar, [bar, idle](const QString& text) {
        if (text.isEmpty()) bar->showMessage(idle);
    });
    bar->showMessage(idle);
}
