/*
 * Starts the application's frame and feeds it synthetic hover, menu, key and tool tip events, then
 * reads back what the status bar and the tool tips show. The message pane tests compare against
 * one idle text, which has to return once a button or menu no longer supplies a prompt. The lock
 * pane tests check the text rule on its own first, then use that rule to work out what the live
 * panes should hold.
 */
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "app_fixture.h"
#include "gui/app/lock_indicators.h"
#include "res/command_ids.h"

namespace {

const QString IDLE = QStringLiteral("ﾚﾃﾞｨ");

// Gives null when the bar holds no widget for the action or the widget is not a tool button, so
// the prompt tests assert the result before hovering.
QToolButton* ButtonOf(QToolBar* bar, QAction* action) {
    return qobject_cast<QToolButton*>(bar->widgetForAction(action));
}

// Delivers the enter or leave event straight to the widget and leaves the real pointer where it
// is. The Escape test depends on this: it needs an enter event without any pointer movement.
void Hover(QWidget* widget, bool enter) {
    if (enter) {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(widget, &event);
    } else {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }
}

}  // namespace

TEST_F(AppTest, MessagePaneShowsPromptsAndFallsBackToIdle) {
    ASSERT_TRUE(Start());
    QStatusBar* bar = frame->m_wndStatusBar;
    EXPECT_EQ(bar->currentMessage(), IDLE);

    struct Case {
        QToolBar* toolBar;
        int id;
        QString shown;  // trimmed message while the mouse rests on the button
    } cases[] = {
        {frame->m_wndToolBar, ID_FILE_NEW, "新規にﾌｧｲﾙを作成"},
        {frame->m_wndToolBar, ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示"},
        {frame->m_wndMapToolBar, ID_TOOL_PEN, ""},
        {frame->m_wndMapToolBar, ID_TOOL_SELECT, ""},
    };
    for (const Case& c : cases) {
        QToolButton* button = ButtonOf(c.toolBar, Router().Action(c.id));
        ASSERT_NE(button, nullptr);
        Hover(button, true);
        // Trimming lets a prompt made of spaces pass as empty. The idle text would still fail
        // here, so a button without a prompt has to blank the pane, not leave it alone.
        EXPECT_EQ(bar->currentMessage().trimmed(), c.shown) << c.id;
        Hover(button, false);
        EXPECT_EQ(bar->currentMessage(), IDLE) << c.id;
    }
}

TEST_F(AppTest, HighlightedMenuItemShowsItsPromptOrNothing) {
    ASSERT_TRUE(Start());
    // Opened from the menu bar, as the user does, so its prompts reach the frame.
    QAction* top = frame->menuBar()->actions().first();
    frame->menuBar()->setActiveAction(top);
    QMenu* file = top->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    struct Case {
        int id;
        QString shown;
    } cases[] = {{ID_FILE_OPEN, "既存のﾌｧｲﾙを開く"},
                 {ID_FILE_LOADCHIP, ""},
                 {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示"},
                 {ID_FILE_EXPORTTEXT, ""}};
    for (const Case& c : cases) {
        file->setActiveAction(Router().Action(c.id));
        // Items with and without a prompt alternate, so a prompt left over from the item before
        // would fail on the blank ones.
        EXPECT_EQ(frame->m_wndStatusBar->currentMessage().trimmed(), c.shown) << c.id;
    }
    file->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->m_wndStatusBar->currentMessage(), IDLE);
}

TEST_F(AppTest, ProgramCommandButtonsShowNoToolTip) {
    ASSERT_TRUE(Start());
    struct Case {
        QToolBar* toolBar;
        int id;
        QString tip;
    } cases[] = {// the silent one first: a shown tip fades out only later
                 {frame->m_wndMapToolBar, ID_TOOL_RECT, ""},
                 {frame->m_wndToolBar, ID_FILE_OPEN, "開く"},
                 {frame->m_wndMapToolBar, ID_TOOL_FILL, "塗りつぶし"}};
    for (const Case& c : cases) {
        QToolTip::hideText();
        QToolButton* button = ButtonOf(c.toolBar, Router().Action(c.id));
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &event);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip) << c.id;
    }
    QToolTip::hideText();
}

TEST(LockIndicators, PaneShowsItsTextOnlyWhileTheLockIsOn) {
    EXPECT_EQ(IndicatorText(LockState::On, "CAP"), QString("CAP"));
    EXPECT_EQ(IndicatorText(LockState::Off, "CAP"), QString());
    EXPECT_EQ(IndicatorText(LockState::Unknown, "CAP"), QString());
}

TEST_F(AppTest, FourLockPanesFollowTheMessagePaneAndMatchTheLocks) {
    ASSERT_TRUE(Start());
    const QVector<QLabel*>& panes = frame->m_indicators->m_panes;
    ASSERT_EQ(panes.size(), 4);
    const CKeyLocks locks = QueryKeyLocks();
    // Same order as the texts below and the panes from left to right; index i ties the three
    // together.
    const LockState states[] = {locks.kana, locks.caps, locks.num, locks.scroll};
    const char* texts[] = {"ｶﾅ", "CAP", "NUM", "SCRL"};
    // Starting from 0 requires the first pane, too, to lie to the right of its parent's left edge.
    int left = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(panes[i]->text(), IndicatorText(states[i], texts[i])) << i;
        EXPECT_GT(panes[i]->geometry().left(), left) << "panes run left to right";
        left = panes[i]->geometry().left();
        // A blank pane keeps room for its text.
        EXPECT_GE(panes[i]->width(), panes[i]->fontMetrics().horizontalAdvance(texts[i])) << i;
    }
}

// A menu closed with Escape leaves the idle text, as the framework's does, also where a tool
// button lies under the pointer: the window system tells the button the pointer is over it
// once the menu is gone, but the pointer has not moved. A move over the button shows its
// prompt again, and a move into the view leaves the idle text.
TEST_F(AppTest, MenuClosedWithEscapeLeavesTheIdleText) {
    ASSERT_TRUE(Start());
    QStatusBar* bar = frame->m_wndStatusBar;
    QToolButton* paste = ButtonOf(frame->m_wndToolBar, Router().Action(ID_EDIT_PASTE));
    ASSERT_NE(paste, nullptr);
    const QPoint overPaste = paste->mapToGlobal(paste->rect().center());

    QAction* map = nullptr;
    for (QAction* top : frame->menuBar()->actions())
        if (top->text().startsWith("Map")) map = top;
    ASSERT_NE(map, nullptr);
    frame->menuBar()->setActiveAction(map);
    QMenu* menu = map->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QCursor::setPos(overPaste);
    menu->setActiveAction(Router().Action(ID_MAP_RESIZE));
    // The resize item has a blank prompt, so the pane is not idle here and the idle text seen
    // later must have been put back after the menu closed.
    EXPECT_EQ(bar->currentMessage().trimmed(), "");
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_FALSE(menu->isVisible());
    // Plays the enter event that arrives after the menu is gone; the pointer is still at the spot
    // set while the menu was open.
    Hover(paste, true);
    EXPECT_EQ(bar->currentMessage(), IDLE);

    // One pixel is enough to count as a move. The cursor and the event get the same offset, so
    // both name the same point.
    QCursor::setPos(overPaste + QPoint(1, 1));
    QTest::mouseMove(paste, paste->rect().center() + QPoint(1, 1));
    EXPECT_EQ(bar->currentMessage(), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け");
    Hover(paste, false);
    QTest::mouseMove(frame->centralWidget(), QPoint(50, 50));
    EXPECT_EQ(bar->currentMessage(), IDLE);
}
