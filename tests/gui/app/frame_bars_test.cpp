/*
 * Holds the main frame's menus and bars to literal texts and command ids, then works them and
 * reads back what changed. Each test starts the application with Start() before it touches the
 * frame, the router or the view. Commands go in either through the router's Execute() or by
 * triggering the router's QAction, and the result is read from the window title, the bars'
 * visibility, the check marks or the view's tool. Where a state must be current without a trigger
 * before it, the test calls the router's Update() first.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app_fixture.h"
#include "gui/view/tessellor_view.h"
#include "res/command_ids.h"

namespace {

// Separators become "-" so that a lost, added or moved one shows up in the same list comparison as
// the texts. Only the menu's own level is read; an entry with a submenu would appear by its text
// alone.
QStringList MenuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QString("-") : a->text());
    return texts;
}

// The command ids of a tool bar's items, 0 for a separator.
QList<int> BarItems(QToolBar* bar) {
    QList<int> ids;
    // toInt() also gives 0 for an action without a numeric id, so such an item would read as a
    // separator.
    for (QAction* a : bar->actions()) ids << (a->isSeparator() ? 0 : a->data().toInt());
    return ids;
}

}  // namespace

TEST_F(AppTest, MenuBarHoldsTheResourceTextsInOrder) {
    ASSERT_TRUE(Start());
    // Each text is compared whole: the & marks the mnemonic letter, and the part after the tab is
    // the shortcut shown beside the entry.
    const QList<QPair<QString, QStringList>> expected = {
        {"ﾌｧｲﾙ(&F)",
         {"新規作成(&N)\tCtrl+N", "開く(&O)...\tCtrl+O", "チップの読み込み",
          "上書き保存(&S)\tCtrl+S", "名前を付けて保存(&A)...", "-", "テキスト形式出力", "-",
          "印刷(&P)...\tCtrl+P", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", "ﾌﾟﾘﾝﾀの設定(&R)...", "-",
          "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "-"}},
        {"編集(&E)",
         {"元に戻す(&U)\tCtrl+Z", "やり直し(&R)\tCtrl+Y", "-", "切り取り(&T)\tCtrl+X",
          "ｺﾋﾟｰ(&C)\tCtrl+C", "貼り付け(&P)\tCtrl+V"}},
        {"Map(&M)", {"サイズ変更"}},
        {"表示(&V)",
         {"ﾂｰﾙ ﾊﾞｰ(&T)", "Map Tool", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "-", "拡大(&I)\tCtrl++", "縮小(&O)\tCtrl+-",
          "等倍(&1)\tCtrl+0", "全体を表示(&W)", "グリッド(&G)"}},
        {"ﾍﾙﾌﾟ(&H)", {"Tessellor のﾊﾞｰｼﾞｮﾝ情報(&A)..."}},
    };
    const QList<QAction*> menus = frame->menuBar()->actions();
    // Stops the test on a different count, since the loop indexes expected by the position in
    // menus.
    ASSERT_EQ(menus.size(), expected.size());
    for (int i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(menus[i]->text(), expected[i].first);
        ASSERT_NE(menus[i]->menu(), nullptr);
        EXPECT_EQ(MenuTexts(menus[i]->menu()), expected[i].second) << i;
    }
    // The separator below Exit stays, as in the resource.
    EXPECT_FALSE(menus[0]->menu()->separatorsCollapsible());
}

TEST_F(AppTest, ToolBarsDockAtTheTopMainFirstWithoutPrintButton) {
    ASSERT_TRUE(Start());
    // The parentheses round the list keep the macro from taking its commas as argument separators.
    EXPECT_EQ(BarItems(frame->m_wndToolBar),
              (QList<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY,
                          ID_EDIT_PASTE, 0, ID_APP_ABOUT}));
    EXPECT_EQ(
        BarItems(frame->m_wndMapToolBar),
        (QList<int>{ID_TOOL_SELECT, 0, ID_TOOL_PEN, ID_TOOL_LINE, ID_TOOL_RECT, ID_TOOL_FILL}));
    for (QToolBar* bar : {frame->m_wndToolBar, frame->m_wndMapToolBar}) {
        EXPECT_EQ(frame->toolBarArea(bar), Qt::TopToolBarArea);
        EXPECT_TRUE(bar->isMovable());
        EXPECT_TRUE(bar->isFloatable());
        EXPECT_EQ(bar->iconSize(), QSize(16, 15));
        for (QAction* a : bar->actions()) {
            // A separator's widget is no QToolButton, so the cast below would give null and end
            // the test.
            if (a->isSeparator()) continue;
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->autoRaise()) << "flat";
            EXPECT_FALSE(a->icon().isNull()) << a->data().toInt();
        }
    }
    const QRect main = frame->m_wndToolBar->geometry();
    const QRect tools = frame->m_wndMapToolBar->geometry();
    // Either layout passes: main in a higher row, or both in one row with main further left. Tops
    // 20 and 20 with lefts 0 and 200 pass by the second half.
    EXPECT_TRUE(main.top() < tools.top() ||
                (main.top() == tools.top() && main.left() < tools.left()));
    for (QToolBar* bar : {frame->m_wndToolBar, frame->m_wndMapToolBar})
        for (int id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
            EXPECT_FALSE(BarItems(bar).contains(id));
}

TEST_F(AppTest, ViewMenuShowsAndHidesEachBarWithItsCheckMark) {
    ASSERT_TRUE(Start());
    struct Case {
        int id;
        QWidget* bar;
    } cases[] = {{ID_VIEW_TOOLBAR, frame->m_wndToolBar},
                 {ID_VIEW_MAPTOOL, frame->m_wndMapToolBar},
                 {ID_VIEW_STATUS_BAR, frame->m_wndStatusBar}};
    for (const Case& c : cases) {
        QAction* action = Router().Action(c.id);
        // Brings the enabled and checked states up to date before the first reading. After the
        // triggers below there is no such call, so the check mark has to follow the trigger by
        // itself.
        Router().Update();
        ASSERT_TRUE(action->isEnabled()) << c.id;
        ASSERT_TRUE(action->isCheckable()) << c.id;
        EXPECT_TRUE(action->isChecked()) << c.id;

        action->trigger();
        EXPECT_FALSE(c.bar->isVisible()) << c.id;
        EXPECT_FALSE(action->isChecked()) << c.id;
        // Only that bar goes.
        for (const Case& other : cases)
            if (other.id != c.id) {
                EXPECT_TRUE(other.bar->isVisible()) << c.id << " hid " << other.id;
            }

        // Besides testing the way back, this restores the bar, which the next case needs when it
        // expects the other bars to be visible.
        action->trigger();
        EXPECT_TRUE(c.bar->isVisible()) << c.id;
        EXPECT_TRUE(action->isChecked()) << c.id;
    }
}

TEST_F(AppTest, CommandsReachTheirTargetsAndUnhandledOnesAreDisabled) {
    // Starting with a named map makes both title changes visible: New has to remove the name and
    // Open has to bring it back.
    const QString path = WriteMap("routed.map", 2, 2);
    ASSERT_TRUE(Start({path}));
    // New is the application's: the title goes back to the untitled name.
    EXPECT_TRUE(Router().Execute(ID_FILE_NEW));
    EXPECT_EQ(frame->windowTitle(), QString("無題 - Tessellor"));
    // Open with a chosen file, through the document manager.
    dialogs.fileNames << path;
    EXPECT_TRUE(Router().Execute(ID_FILE_OPEN));
    EXPECT_EQ(frame->windowTitle(), QString("routed.map - Tessellor"));
    // Panes: handled, no effect.
    EXPECT_TRUE(Router().Execute(ID_NEXT_PANE));
    EXPECT_TRUE(Router().Execute(ID_PREV_PANE));
    EXPECT_TRUE(frame->isVisible());

    // An id with a prompt but no command makes no action, and nothing runs it.
    EXPECT_EQ(Router().Action(ID_EDIT_FIND), nullptr);
    // False means that nothing took the command, unlike the pane commands above, which return true
    // though they change nothing.
    EXPECT_FALSE(Router().Execute(ID_EDIT_FIND));
    Router().Update();
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT_SETUP, ID_APP_ABOUT, ID_APP_EXIT,
                   ID_EDIT_UNDO, ID_FILE_PRINT})
        EXPECT_TRUE(Router().Action(id)->isEnabled()) << id;
}

TEST_F(AppTest, CurrentToolButtonIsShownPressed) {
    ASSERT_TRUE(Start());
    Router().Action(ID_TOOL_LINE)->trigger();
    for (int id : {ID_TOOL_SELECT, ID_TOOL_PEN, ID_TOOL_LINE, ID_TOOL_RECT, ID_TOOL_FILL}) {
        auto* button = qobject_cast<QToolButton*>(
            frame->m_wndMapToolBar->widgetForAction(Router().Action(id)));
        ASSERT_NE(button, nullptr);
        // Checks the released buttons as well as the pressed one, so a tool left pressed beside
        // the line tool fails.
        EXPECT_EQ(button->isChecked(), id == ID_TOOL_LINE) << id;
    }
    EXPECT_EQ(app->GetActiveView()->m_tool, TOOL_LINE);
}

TEST_F(AppTest, FillToolButtonSelectsTheFillTool) {
    ASSERT_TRUE(Start());
    Router().Action(ID_TOOL_FILL)->trigger();
    // The view's own tool is checked apart from the button, as a pressed button alone would not
    // show that the view changed tools.
    EXPECT_EQ(app->GetActiveView()->m_tool, TOOL_FILL);
    auto* button = qobject_cast<QToolButton*>(
        frame->m_wndMapToolBar->widgetForAction(Router().Action(ID_TOOL_FILL)));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isChecked());
}

// Redo is there only while an undone action waits; undo stays enabled with nothing to undo.
TEST_F(AppTest, RedoIsEnabledOnlyWhileSomethingWasUndone) {
    ASSERT_TRUE(Start());
    QAction* redo = Router().Action(ID_EDIT_REDO);
    ASSERT_NE(redo, nullptr);
    Router().Update();
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(Router().Action(ID_EDIT_UNDO)->isEnabled());
    CTessellorView* view = app->GetActiveView();
    // A press and release handed straight to the view make the one edit that is undone below.
    view->OnLButtonDown(QPoint(20, 20));
    view->OnLButtonUp();
    // The edit did not go through an action, so the states are refreshed before redo is read: a
    // new edit alone must not enable it.
    Router().Update();
    EXPECT_FALSE(redo->isEnabled());
    Router().Action(ID_EDIT_UNDO)->trigger();
    EXPECT_TRUE(redo->isEnabled());
    // Redoing the only undone edit leaves nothing waiting, so the action goes back to disabled.
    redo->trigger();
    EXPECT_FALSE(redo->isEnabled());
}
