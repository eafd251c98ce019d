/*
 * Asks to leave the editor by the exit command, by closing the frame and by Alt+F4, and expects
 * the same single question from each. The parameterized tests run once per entry of WAYS:
 * StartWithHistory opens the editor and makes one edit, an answer is queued in dialogs.answers,
 * and the entry's function makes the request. The answer has to be queued before the request, and
 * FlushDeletes has to run before the pointers are looked at.
 */
#include <QAction>
#include <QApplication>

#include "app_fixture.h"
#include "core/history/edit_history.h"
#include "gui/palette/map_chip_wnd.h"
#include "res/command_ids.h"

namespace {

const QString QUESTION = QStringLiteral("本当に終了しますか？");

struct ExitWay {
    const char* name;
    void (*ask)(CMainFrame& frame);
};

const ExitWay WAYS[] = {
    {"ExitCommand", [](CMainFrame& f) { f.Router()->Action(ID_APP_EXIT)->trigger(); }},
    {"CloseRequest", [](CMainFrame& f) { f.close(); }},
    {"AltF4", [](CMainFrame& f) { QTest::keyClick(&f, Qt::Key_F4, Qt::AltModifier); }},
};

class ExitTest : public AppTest, public ::testing::WithParamInterface<ExitWay> {
protected:
    // Returns void because the ASSERT_ macros can only be used in functions that return nothing.
    void StartWithHistory() {
        ASSERT_TRUE(Start());
        // The palette, shown last, has the focus; Alt+F4 is meant for the frame.
        QApplication::setActiveWindow(frame);
        ASSERT_EQ(QApplication::activeWindow(), frame.data());
        // One applied edit gives the No test a history and a done count of 1 to find unchanged,
        // and the Yes test something that must be gone.
        BeginEditAction()->RecordCell(1, 1, 5);
        ApplyCurrentAction();
    }
};

}  // namespace

TEST_P(ExitTest, NoKeepsEverythingAsItWas) {
    StartWithHistory();
    dialogs.answers << MsgResult::No;
    GetParam().ask(*frame);
    FlushDeletes();
    EXPECT_EQ(dialogs.messages, QStringList{QUESTION});
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(frame->isVisible());
    ASSERT_NE(app->m_pChipWnd, nullptr);
    EXPECT_TRUE(app->m_pChipWnd->isVisible());
    EXPECT_EQ(g_history.size(), 1u);
    EXPECT_EQ(g_doneCount, 1u);
}

TEST_P(ExitTest, YesAsksOnceAndClosesEverything) {
    StartWithHistory();
    dialogs.answers << MsgResult::Yes;
    GetParam().ask(*frame);
    FlushDeletes();
    EXPECT_EQ(dialogs.messages, QStringList{QUESTION});
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(app->GetMainFrame(), nullptr);
    EXPECT_EQ(app->m_pChipWnd, nullptr);
    // The view went with the frame and took the history with it.
    EXPECT_TRUE(g_history.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitTest, ::testing::ValuesIn(WAYS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, ExitAfterThePaletteClosedStillAsksOnce) {
    ASSERT_TRUE(Start());
    app->m_pChipWnd->close();
    // Any deletion the close put off is carried out here, so the exit below starts with the
    // palette's closing complete.
    FlushDeletes();
    dialogs.answers << MsgResult::Yes;
    Router().Execute(ID_APP_EXIT);
    FlushDeletes();
    EXPECT_EQ(dialogs.messages, QStringList{QUESTION});
    EXPECT_TRUE(frame.isNull());
}
