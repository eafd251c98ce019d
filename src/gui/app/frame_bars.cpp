#include "gui/app/frame_bars.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "platform/command_router.h"
#include "platform/menu_builder.h"
#include "res/command_ids.h"
#include "res/command_table.h"
#include "res/strings.h"

namespace {

// A blank status tip, unlike an empty one, clears the message pane instead of bringing back
// the idle text, which is what a command without a prompt shows.
void BlankPromptOfProgramCommand(QAction* action) {
    if (IsProgramCommand(action->data().toInt())) action->setStatusTip(QStringLiteral(" "));
}

class NoToolTip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

}  // namespace

void BuildFrameMenus(QMenuBar* bar, CCommandRouter& router) {
    BuildMenuBar(bar, router);
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        if (!menu) continue;
        menu->setSeparatorsCollapsible(false);
        for (QAction* action : menu->actions()) {
            action->setIconVisibleInMenu(false);
            BlankPromptOfProgramCommand(action);
        }
    }
}

QToolBar* BuildFrameToolBar(int resourceId, CCommandRouter& router, QMainWindow* frame) {
    auto* bar = new QToolBar(frame);
    bar->setObjectName(resourceId == IDR_MAINFRAME ? "toolbar" : "maptoolbar");
    bar->setMovable(true);
    bar->setFloatable(true);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BuildToolBar(bar, router, resourceId);
    auto* noToolTip = new NoToolTip(bar);
    for (QAction* action : bar->actions()) {
        if (!IsProgramCommand(action->data().toInt())) continue;
        BlankPromptOfProgramCommand(action);
        if (QWidget* button = bar->widgetForAction(action)) {
            button->setStatusTip(action->statusTip());
            button->installEventFilter(noToolTip);
        }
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
