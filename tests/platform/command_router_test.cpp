// Routing through view, document, main frame and application, and the idle update.
#include "platform/command_router.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "res/command_ids.h"

namespace {

// A stop of the route that handles the ids it was given and logs every command it sees.
class FakeTarget : public CCmdTarget {
public:
    FakeTarget(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) {}

    bool OnCommand(int id) override {
        m_log.push_back(m_name + ":" + std::to_string(id));
        return m_handles.count(id) > 0;
    }
    bool OnUpdateCommand(CCmdUI& ui) override {
        auto it = m_update.find(ui.m_nID);
        if (it == m_update.end()) return false;
        it->second(ui);
        return true;
    }

    std::set<int> m_handles;
    std::map<int, std::function<void(CCmdUI&)>> m_update;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class CommandRouterTest : public ::testing::Test {
protected:
    CommandRouterTest() { router.SetTargets({&view, &doc, &frame, &app}); }

    std::vector<std::string> log;
    FakeTarget view{"view", log}, doc{"doc", log}, frame{"frame", log}, app{"app", log};
    CCommandRouter router;
};

TEST_F(CommandRouterTest, FirstTargetThatHandlesRunsTheCommand) {
    frame.m_handles = {ID_APP_EXIT};
    app.m_handles = {ID_APP_EXIT, ID_FILE_NEW};
    EXPECT_TRUE(router.Execute(ID_APP_EXIT));
    EXPECT_EQ(log, (std::vector<std::string>{"view:57665", "doc:57665", "frame:57665"}));

    log.clear();
    router.Action(ID_FILE_NEW)->trigger();
    EXPECT_EQ(log,
              (std::vector<std::string>{"view:57600", "doc:57600", "frame:57600", "app:57600"}));
}

TEST_F(CommandRouterTest, CommandNobodyHandlesIsDisabled) {
    QAction* mapTool = router.Action(ID_VIEW_MAPTOOL);
    EXPECT_FALSE(router.Execute(ID_VIEW_MAPTOOL));
    EXPECT_FALSE(mapTool->isEnabled());
    router.Update();
    EXPECT_FALSE(mapTool->isEnabled());
}

TEST_F(CommandRouterTest, FirstUpdateHandlerDecidesEnabledAndChecked) {
    view.m_update[ID_EDIT_UNDO] = [](CCmdUI& ui) { ui.Enable(true); };
    doc.m_update[ID_EDIT_UNDO] = [](CCmdUI& ui) { ui.Enable(false); };
    doc.m_update[ID_FILE_SAVE] = [](CCmdUI& ui) { ui.Enable(false); };
    app.m_update[ID_FILE_SAVE] = [](CCmdUI& ui) { ui.Enable(true); };
    view.m_update[ID_TOOL_PEN] = [](CCmdUI& ui) { ui.SetCheck(true); };
    view.m_update[ID_TOOL_LINE] = [](CCmdUI& ui) { ui.SetCheck(false); };
    // Handled without a word on the state: enabled, as the framework's default is.
    frame.m_update[ID_VIEW_TOOLBAR] = [](CCmdUI&) {};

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
    for (const auto& c : cases) router.Action(c.id);
    router.Update();
    for (const auto& c : cases) {
        EXPECT_EQ(router.Action(c.id)->isEnabled(), c.enabled) << c.id;
        EXPECT_EQ(router.Action(c.id)->isChecked(), c.checked) << c.id;
    }
}

// Clicking the current tool's button must not leave it looking released.
TEST_F(CommandRouterTest, TriggeringACheckedToolKeepsTheHandlersState) {
    int tool = ID_TOOL_PEN;
    for (int id : {ID_TOOL_SELECT, ID_TOOL_PEN, ID_TOOL_LINE, ID_TOOL_RECT}) {
        view.m_handles.insert(id);
        view.m_update[id] = [&tool, id](CCmdUI& ui) { ui.SetCheck(tool == id); };
    }
    router.Update();
    QAction* pen = router.Action(ID_TOOL_PEN);
    router.Update();
    ASSERT_TRUE(pen->isChecked());
    pen->trigger();
    EXPECT_TRUE(pen->isChecked());

    tool = ID_TOOL_LINE;
    router.Action(ID_TOOL_LINE)->trigger();
    EXPECT_FALSE(pen->isChecked());
    EXPECT_TRUE(router.Action(ID_TOOL_LINE)->isChecked());
}

TEST_F(CommandRouterTest, BothKeysOfACommandRunItInTheWindow) {
    view.m_handles = {ID_EDIT_UNDO, ID_EDIT_CUT};
    view.m_update[ID_EDIT_UNDO] = [](CCmdUI& ui) { ui.Enable(); };
    view.m_update[ID_EDIT_CUT] = [](CCmdUI& ui) { ui.Enable(); };
    QMainWindow window;
    router.AttachShortcuts(&window);
    router.Update();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Backspace, Qt::AltModifier);
    QTest::keyClick(&window, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(log, (std::vector<std::string>{"view:57643", "view:57643", "view:57635"}));
}

TEST_F(CommandRouterTest, StatesFollowBeforeAMenuOpensAndAfterInput) {
    bool canSave = false;
    doc.m_update[ID_FILE_SAVE] = [&canSave](CCmdUI& ui) { ui.Enable(canSave); };
    QAction* save = router.Action(ID_FILE_SAVE);
    router.Update();
    ASSERT_FALSE(save->isEnabled());

    canSave = true;
    QMenu menu;
    router.WatchMenu(&menu);
    menu.addAction(save);
    menu.popup(QPoint(0, 0));
    EXPECT_TRUE(save->isEnabled());
    menu.hide();

    canSave = false;
    QWidget widget;
    widget.show();
    QTest::mouseClick(&widget, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(save->isEnabled());
}

}  // namespace
