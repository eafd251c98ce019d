#pragma once

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>
#include <vector>

#include "platform/command_target.h"

class QAction;
class QMenu;
class QTimer;
class QWidget;

// What the router makes a command's action from; the gui fills it in from its resources.
struct CCommandItem {
    int id = 0;
    QString text;              // the menu text, with "\t" before the key text
    QList<QKeySequence> keys;  // every key of the command, the menu's first
    QString statusTip;         // a blank one clears the message pane instead of the idle text
    QString toolTip;
    QIcon icon;
    bool checkable = false;
};

// One QAction per command id, made from the items it is given. Triggering routes the id
// through the targets in order; the first that handles it runs it. A command no target
// handles is disabled. Update() refreshes enabled and checked states, as the framework's idle
// update did.
class CCommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CCommandRouter(const std::vector<CCommandItem>& commands, QObject* parent = nullptr);

    // Route order: view, document, main frame, application.
    void SetTargets(const QVector<const CCmdTarget*>& targets) {
        m_targets = targets;
        ScheduleUpdate();
    }

    // The action of a command id for menus and tool bars; null for an id that is no command.
    QAction* Action(int id) const { return m_actions.value(id); }
    // Adds every action that has keys to a window, so the keys work while it has the focus.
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
    QAction* MakeAction(const CCommandItem& item);

    QVector<const CCmdTarget*> m_targets;
    QHash<int, QAction*> m_actions;
    QList<QAction*> m_keyed;  // the actions with keys, in the order of the items
    QTimer* m_idleTimer = nullptr;
};
