// Routing through view, document, main frame and application, and the idle update.
#include "platform/command_router.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "res/command_ids.h"

namespace {

// A stop of the route that handles the ids it is given and logs each command it runs.
class CFakeTarget : public CCmdTarget {
public:
    // The log is held by reference and shared by the targets of a test, so its order shows which
    // target ran and when.
    CFakeTarget(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) {}

    // Running the command appends name and number, so the view's ID_FILE_SAVE logs "view:57603".
    // The stored handler captures this, so a target must not be copied or moved once it has
    // registered.
    void Handle(int id, UpdateHandler update = EnableAlways) {
        OnCommandId(
            id, [this, id] { m_log.push_back(m_name + ":" + std::to_string(id)); },
            std::move(update));
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

CCommandItem Item(int id, QList<QKeySequence> keys = {}, bool checkable = false) {
    CCommandItem item;
    item.id = id;
    item.keys = std::move(keys);
    item.checkable = checkable;
    return item;
}

// A few commands of each kind: plain, with two keys, checkable.
std::vector<CCommandItem> Items() {
    return {
        Item(ID_APP_EXIT),
        Item(ID_FILE_NEW),
        Item(ID_FILE_SAVE),
        Item(ID_VIEW_MAPTOOL, {}, true),
        Item(ID_VIEW_TOOLBAR, {}, true),
        Item(ID_EDIT_UNDO, {QKeySequence("Ctrl+Z"), QKeySequence(Qt::ALT | Qt::Key_Backspace)}),
        Item(ID_EDIT_CUT, {QKeySequence("Ctrl+X"), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}),
        Item(ID_TOOL_SELECT, {}, true),
        Item(ID_TOOL_PEN, {}, true),
        Item(ID_TOOL_LINE, {}, true),
        Item(ID_TOOL_RECT, {}, true),
    };
}

// The members are built in the order of their declaration: the log first, because the targets bind
// to it, and the router last, so that it is destroyed while its targets still exist. The
// constructor body runs after all of them, and there the route is fixed as view, document, frame,
// application.
class CommandRouterTest : public ::testing::Test {
protected:
    CommandRouterTest() { router.SetTargets({&view, &doc, &frame, &app}); }

    std::vector<std::string> log;
    CFakeTarget view{"view", log}, doc{"doc", log}, frame{"frame", log}, app{"app", log};
    CCommandRouter router{Items()};
};

TEST_F(CommandRouterTest, FirstTargetThatHandlesRunsTheCommand) {
    frame.Handle(ID_APP_EXIT);
    app.Handle(ID_APP_EXIT);
    app.Handle(ID_FILE_NEW);
    // The document registers before the view, yet the view is expected to run the command: the
    // order given to SetTargets decides, not the order of registration.
    doc.Handle(ID_FILE_SAVE);
    view.Handle(ID_FILE_SAVE);
    EXPECT_TRUE(router.Execute(ID_APP_EXIT));
    // QAction::trigger() does nothing on a disabled action, so the "app:57600" entry also shows
    // that the action is enabled here without an explicit Update().
    router.Action(ID_FILE_NEW)->trigger();
    EXPECT_TRUE(router.Execute(ID_FILE_SAVE));
    EXPECT_EQ(log, (std::vector<std::string>{"frame:57665", "app:57600", "view:57603"}));
}

// A target registers a command once; registering it again replaces the first handler.
TEST_F(CommandRouterTest, ALaterRegistrationReplacesTheEarlierOne) {
    doc.Handle(ID_FILE_SAVE, [](CCmdUI& ui) { ui.Enable(false); });
    doc.Handle(ID_FILE_SAVE);
    router.Update();
    EXPECT_TRUE(router.Action(ID_FILE_SAVE)->isEnabled());
    router.Execute(ID_FILE_SAVE);
    EXPECT_EQ(log, (std::vector<std::string>{"doc:57603"}));
}

TEST_F(CommandRouterTest, OnlyCommandsGetActions) {
    EXPECT_NE(router.Action(ID_FILE_NEW), nullptr);
    // ID_FILE_OPEN is not among Items(), so there is no action for it and Execute() reports false.
    EXPECT_EQ(router.Action(ID_FILE_OPEN), nullptr);
    EXPECT_FALSE(router.Execute(ID_FILE_OPEN));
}

TEST_F(CommandRouterTest, CommandNobodyHandlesIsDisabled) {
    QAction* mapTool = router.Action(ID_VIEW_MAPTOOL);
    EXPECT_FALSE(router.Execute(ID_VIEW_MAPTOOL));
    // The action must already be disabled before the first explicit Update(), and Update() must
    // not enable it.
    EXPECT_FALSE(mapTool->isEnabled());
    router.Update();
    EXPECT_FALSE(mapTool->isEnabled());
}

TEST_F(CommandRouterTest, FirstUpdateHandlerDecidesEnabledAndChecked) {
    view.Handle(ID_EDIT_UNDO, [](CCmdUI& ui) { ui.Enable(true); });
    doc.Handle(ID_EDIT_UNDO, [](CCmdUI& ui) { ui.Enable(false); });
    // The document comes before the application on the route, so its false stands and the later
    // true is not used.
    doc.Handle(ID_FILE_SAVE, [](CCmdUI& ui) { ui.Enable(false); });
    app.Handle(ID_FILE_SAVE, [](CCmdUI& ui) { ui.Enable(true); });
    // These handlers set only the check mark, and the table expects both actions to be enabled all
    // the same.
    view.Handle(ID_TOOL_PEN, [](CCmdUI& ui) { ui.SetCheck(true); });
    view.Handle(ID_TOOL_LINE, [](CCmdUI& ui) { ui.SetCheck(false); });
    // Handled without a word on the state: enabled, as the framework's default is.
    frame.Handle(ID_VIEW_TOOLBAR, [](CCmdUI&) {});

    // ID_TOOL_RECT and ID_VIEW_MAPTOOL have no handler in this test, so they must come out
    // disabled and unchecked.
    const struct {
        int id;
        bool enabled;
        bool checked;
    } cases[] = {
        {ID_EDIT_UNDO, true, false},     {ID_FILE_SAVE, false, false},
        {ID_TOOL_PEN, true, true},       {ID_TOOL_LINE, true, false},
        {ID_VIEW_TOOLBAR, true, false},  {ID_TOOL_RECT, false, false},
        {ID_VIEW_MAPTOOL, false, false},
    };
    router.Update();
    for (const auto& c : cases) {
        EXPECT_EQ(router.Action(c.id)->isEnabled(), c.enabled) << c.id;
        EXPECT_EQ(router.Action(c.id)->isChecked(), c.checked) << c.id;
    }
}

// Clicking the current tool's button must not leave it looking released.
TEST_F(CommandRouterTest, TriggeringACheckedToolKeepsTheHandlersState) {
    // The update handlers capture this variable by reference, so a new value takes effect at the
    // next update, while each keeps its own copy of the id.
    int tool = ID_TOOL_PEN;
    for (int id : {ID_TOOL_SELECT, ID_TOOL_PEN, ID_TOOL_LINE, ID_TOOL_RECT})
        view.Handle(id, [&tool, id](CCmdUI& ui) { ui.SetCheck(tool == id); });
    QAction* pen = router.Action(ID_TOOL_PEN);
    router.Update();
    ASSERT_TRUE(pen->isChecked());
    // Triggering a checkable QAction flips its mark first, here from checked to unchecked. The
    // router has to ask the handler again afterwards to restore it, as the test calls no Update().
    pen->trigger();
    EXPECT_TRUE(pen->isChecked());

    tool = ID_TOOL_LINE;
    router.Action(ID_TOOL_LINE)->trigger();
    // Triggering one tool must refresh the others too, or two buttons would look pressed.
    EXPECT_FALSE(pen->isChecked());
    EXPECT_TRUE(router.Action(ID_TOOL_LINE)->isChecked());
}

TEST_F(CommandRouterTest, BothKeysOfACommandRunItInTheWindow) {
    view.Handle(ID_EDIT_UNDO);
    view.Handle(ID_EDIT_CUT);
    QMainWindow window;
    router.AttachShortcuts(&window);
    // A disabled action does not react to its shortcut, so the states are brought up to date
    // before keys are sent.
    router.Update();
    window.show();
    window.activateWindow();
    // Shortcuts are matched against the active window, so keys sent earlier could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Backspace, Qt::AltModifier);
    QTest::keyClick(&window, Qt::Key_Delete, Qt::ShiftModifier);
    // Ctrl+Z and Alt+Backspace both give 57643, and Shift+Delete gives 57635.
    EXPECT_EQ(log, (std::vector<std::string>{"view:57643", "view:57643", "view:57635"}));
}

TEST_F(CommandRouterTest, StatesFollowBeforeAMenuOpensAndAfterInput) {
    bool canSave = false;
    doc.Handle(ID_FILE_SAVE, [&canSave](CCmdUI& ui) { ui.Enable(canSave); });
    QAction* save = router.Action(ID_FILE_SAVE);
    router.Update();
    ASSERT_FALSE(save->isEnabled());

    canSave = true;
    QMenu menu;
    router.WatchMenu(&menu);
    menu.addAction(save);
    // popup() returns at once, unlike exec(), so the test goes on while the menu is open. Nothing
    // calls Update() after canSave changed, so the watched menu must have refreshed the action as
    // it opened.
    menu.popup(QPoint(0, 0));
    EXPECT_TRUE(save->isEnabled());
    menu.hide();

    canSave = false;
    QWidget widget;
    widget.show();
    QTest::mouseClick(&widget, Qt::LeftButton);
    // The click lands on a widget the router was never told about. Running the pending events
    // gives the router its chance to update after the input.
    QCoreApplication::processEvents();
    EXPECT_FALSE(save->isEnabled());
}

}  // namespace
