/*
 * Keeps one QAction per command and asks the targets, in the order of m_targets, both to run a
 * command and to give its state. In each case the first target that returns true ends the search.
 * An event filter on the application asks for an Update after mouse and key releases by way of a
 * timer, so the states follow what the input changed; a menu being shown gets its Update at once.
 */
#include "platform/command_router.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

CCommandRouter::CCommandRouter(const std::vector<CCommandItem>& commands, QObject* parent)
    : QObject(parent) {
    m_idleTimer = new QTimer(this);
    m_idleTimer->setSingleShot(true);
    // A zero interval fires once the queued events are handled, and starting a pending timer again
    // restarts it, so a burst of requests ends in one Update.
    m_idleTimer->setInterval(0);
    connect(m_idleTimer, &QTimer::timeout, this, &CCommandRouter::Update);
    for (const CCommandItem& item : commands) {
        QAction* action = MakeAction(item);
        m_actions.insert(item.id, action);
        if (!item.keys.isEmpty()) m_keyed << action;
    }
    if (qApp) qApp->installEventFilter(this);
}

QAction* CCommandRouter::MakeAction(const CCommandItem& item) {
    auto* action = new QAction(this);
    // Copied because the handler below outlives the reference to the item.
    const int id = item.id;
    action->setData(id);
    // The whole resource text; a menu shows the part after "\t" as the key text.
    action->setText(item.text);
    action->setShortcuts(item.keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setStatusTip(item.statusTip);
    action->setToolTip(item.toolTip);
    action->setIcon(item.icon);
    action->setCheckable(item.checkable);
    connect(action, &QAction::triggered, this, [this, id] {
        Execute(id);
        // Undo the toggle a checkable action made on its own, at once.
        Update();
    });
    return action;
}

void CCommandRouter::AttachShortcuts(QWidget* window) {
    for (QAction* action : m_keyed)
        if (!window->actions().contains(action)) window->addAction(action);
}

void CCommandRouter::WatchMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, &CCommandRouter::Update);
}

bool CCommandRouter::Execute(int id) {
    for (const CCmdTarget* target : m_targets)
        if (target && target->OnCommand(id)) return true;
    // Lasts until the next Update, which asks the targets again and may enable it.
    if (QAction* action = m_actions.value(id)) action->setEnabled(false);
    return false;
}

void CCommandRouter::Update() {
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        // A new object for each command, so no state carries over from the one before.
        CCmdUI ui(it.key());
        bool handled = false;
        for (const CCmdTarget* target : m_targets) {
            if (target && target->OnUpdateCommand(ui)) {
                handled = true;
                break;
            }
        }
        QAction* action = it.value();
        action->setEnabled(handled && ui.m_enabled);
        // setChecked does not emit triggered, so refreshing a check mark cannot run the command.
        if (action->isCheckable()) action->setChecked(handled && ui.m_checked);
    }
}

void CCommandRouter::ScheduleUpdate() { m_idleTimer->start(); }

bool CCommandRouter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
            // The filter sees the release before the widget does, so an Update made here would
            // miss whatever the widget is about to change.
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
