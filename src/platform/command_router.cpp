#include "platform/command_router.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include "res/accelerators.h"
#include "res/command_ids.h"
#include "res/command_table.h"
#include "res/strings.h"
#include "res/toolbars.h"

namespace {

// Commands whose item or button shows a check mark or a pressed state.
bool IsCheckCommand(int id) {
    switch (id) {
        case ID_TOOL_SELECT:
        case ID_TOOL_PEN:
        case ID_TOOL_LINE:
        case ID_TOOL_RECT:
        case ID_VIEW_TOOLBAR:
        case ID_VIEW_STATUS_BAR:
            return true;
        default:
            return false;
    }
}

}  // namespace

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent) {
    m_idleTimer = new QTimer(this);
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(0);
    connect(m_idleTimer, &QTimer::timeout, this, &CCommandRouter::Update);
    if (qApp) qApp->installEventFilter(this);
}

QAction* CCommandRouter::Action(int id) {
    if (QAction* existing = m_actions.value(id)) return existing;
    auto* action = new QAction(this);
    action->setData(id);
    // The whole resource text; a menu shows the part after "\t" as the key text.
    action->setText(MenuItemText(id));
    action->setShortcuts(CommandShortcuts(id));
    action->setShortcutContext(Qt::WindowShortcut);
    if (!IsProgramCommand(id)) {
        action->setStatusTip(StatusPrompt(id));
        action->setToolTip(ToolTipPrompt(id));
    }
    action->setIcon(ToolBarIcon(id));
    action->setCheckable(IsCheckCommand(id));
    connect(action, &QAction::triggered, this, [this, id] {
        Execute(id);
        // Undo the toggle a checkable action made on its own, at once.
        Update();
    });
    m_actions.insert(id, action);
    return action;
}

void CCommandRouter::AttachShortcuts(QWidget* window) {
    for (const Accelerator& accel : AcceleratorTable()) {
        QAction* action = Action(accel.id);
        if (!window->actions().contains(action)) window->addAction(action);
    }
}

void CCommandRouter::WatchMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, &CCommandRouter::Update);
}

bool CCommandRouter::Execute(int id) {
    for (CCmdTarget* target : m_targets)
        if (target && target->OnCommand(id)) return true;
    if (QAction* action = m_actions.value(id)) action->setEnabled(false);
    return false;
}

void CCommandRouter::Update() {
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        CCmdUI ui(it.key());
        bool handled = false;
        for (CCmdTarget* target : m_targets) {
            if (target && (target->OnUpdateCommand(ui) || ui.m_handled)) {
                handled = true;
                break;
            }
        }
        QAction* action = it.value();
        action->setEnabled(handled && ui.m_enabled);
        if (action->isCheckable()) action->setChecked(handled && ui.m_checked);
    }
}

void CCommandRouter::ScheduleUpdate() { m_idleTimer->start(); }

bool CCommandRouter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
            ScheduleUpdate();
            break;
        case QEvent::Show:
            // Also covers menus nobody passed to WatchMenu, such as context menus.
            if (qobject_cast<QMenu*>(watched)) Update();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
