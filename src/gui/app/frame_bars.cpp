/*
 * Fills the frame's menus and tool bars from resource layouts, looking up each action by command
 * id in the router, and keeps the message pane on its idle text. Two event filters help: one
 * swallows the tooltips of chosen buttons, the other watches the whole application for status tips
 * and mouse moves after a menu closes. Each filter is a child of the bar it serves, so Qt deletes
 * the two together.
 */
#include "gui/app/frame_bars.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <utility>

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
    // Returning true stops the event before the button can show its tooltip.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

// Adds the items of a menu or tool bar resource, ID_SEPARATOR standing for a separator.
template <class Bar>
void AddItems(Bar* bar, CCommandRouter& router, const std::vector<int>& items) {
    // An id for which the router has no action is left out.
    for (int id : items) {
        if (id == ID_SEPARATOR) {
            bar->addSeparator();
        } else if (QAction* action = router.Action(id)) {
            bar->addAction(action);
        }
    }
}

// A closing menu leaves the idle text, as the framework's does. The window system then tells
// the widget under the pointer that the pointer is over it, which is no move: a tool button
// there shows its prompt only once the pointer moves.
class CIdleAfterMenus : public QObject {
public:
    CIdleAfterMenus(QStatusBar* bar, QString idle)
        : QObject(bar), m_bar(bar), m_idle(std::move(idle)) {
        // Tips and moves go to whichever widget is under the pointer, so the filter has to sit on
        // the application.
        qApp->installEventFilter(this);
    }

    void MenuOpened() { m_held = false; }
    void MenuClosed() {
        m_held = true;
        // Mouse moves reported at this same position do not end the hold.
        m_closedAt = QCursor::pos();
        m_bar->showMessage(m_idle);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!m_held) return false;
        // While the hold lasts, a tip with text is swallowed but an empty one passes. With a popup
        // open all tips pass, so menu prompts still show.
        if (event->type() == QEvent::StatusTip && !QApplication::activePopupWidget())
            return !static_cast<QStatusTipEvent*>(event)->tip().isEmpty();
        if (event->type() == QEvent::MouseMove && QCursor::pos() != m_closedAt) {
            m_held = false;
            // The move that ends the hold shows the prompt the arrival held back.
            QWidget* widget = QApplication::widgetAt(QCursor::pos());
            if (widget && !widget->statusTip().isEmpty()) {
                QStatusTipEvent tip(widget->statusTip());
                QCoreApplication::sendEvent(widget, &tip);
            }
        }
        return false;
    }

private:
    QStatusBar* m_bar;
    QString m_idle;
    bool m_held = false;
    QPoint m_closedAt;
};

}  // namespace

void BuildFrameMenus(QMenuBar* bar, CCommandRouter& router) {
    for (const CMenuLayout& layout : MainMenuLayout()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(layout.title));
        router.WatchMenu(menu);
        // Qt would otherwise hide a separator that ends a menu or follows another one.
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
        // The action's data is read as its command id. The buttons exist only once AddItems has
        // run, so the filter goes on last.
        if (!IsProgramCommand(action->data().toInt())) continue;
        if (QWidget* button = bar->widgetForAction(action)) button->installEventFilter(noToolTip);
    }
    return bar;
}

void KeepIdleMessage(QStatusBar* bar, QMenuBar* menus) {
    const QString idle = LoadResString(AFX_IDS_IDLEMESSAGE);
    // Showing the idle text raises this signal again, but with a text that is not empty, so it
    // stops there.
    QObject::connect(bar, &QStatusBar::messageChanged, bar, [bar, idle](const QString& text) {
        if (text.isEmpty()) bar->showMessage(idle);
    });
    bar->showMessage(idle);
    auto* afterMenus = new CIdleAfterMenus(bar, idle);
    // Only menus already on the bar are connected, so BuildFrameMenus has to run first.
    for (QAction* top : menus->actions()) {
        if (QMenu* menu = top->menu()) {
            QObject::connect(menu, &QMenu::aboutToShow, afterMenus, &CIdleAfterMenus::MenuOpened);
            QObject::connect(menu, &QMenu::aboutToHide, afterMenus, &CIdleAfterMenus::MenuClosed);
        }
    }
}
