#pragma once

#include <QHash>
#include <QObject>
#include <QVector>

#include "platform/command_target.h"

class QAction;
class QMenu;
class QTimer;
class QWidget;

// One QAction per command id, built from the command table. Triggering routes the id through
// the targets in order; the first that handles it runs it. A command no target handles is
// disabled. Update() refreshes enabled and checked states, as the framework's idle update did.
class CCommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CCommandRouter(QObject* parent = nullptr);

    // Route order: view, document, main frame, application.
    void SetTargets(const QVector<CCmdTarget*>& targets) {
        m_targets = targets;
        ScheduleUpdate();
    }

    // The action of a command id (created on first use, with the table's text and keys) for
    // menus and tool bars.
    QAction* Action(int id);
    // Adds every action's shortcuts to a window, so keys work while it has the focus.
    void AttachShortcuts(QWidget* window);
    // Updates the commands each time the menu is about to open.
    void WatchMenu(QMenu* menu);

    bool Execute(int id);
    void Update();
    // Update() once the events already queued have been handled.
    void ScheduleUpdate();

protected:
    // Schedules the idle update after input and before any menu shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVector<CCmdTarget*> m_targets;
    QHash<int, QAction*> m_actions;
    QTimer* m_idleTimer = nullptr;
};
