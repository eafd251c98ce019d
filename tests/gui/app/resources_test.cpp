// The resources as the router's actions carry them: keys, prompts, tool bar images, and the
// document string.
#include <gtest/gtest.h>

#include <QAction>

#include "gui/app/command_items.h"
#include "platform/command_router.h"
#include "res/command_ids.h"
#include "res/strings.h"
#include "res/toolbars.h"

namespace {

// The command with its action as the main frame gets it.
QAction* ActionOf(CCommandRouter& router, int id) {
    QAction* action = router.Action(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
}

TEST(ResourcesTest, EveryAcceleratorReachesItsCommand) {
    CCommandRouter router(CommandItems());
    const struct {
        int id;
        QList<QKeySequence> keys;
    } cases[] = {
        {ID_FILE_NEW, {QKeySequence("Ctrl+N")}},
        {ID_FILE_OPEN, {QKeySequence("Ctrl+O")}},
        {ID_FILE_SAVE, {QKeySequence("Ctrl+S")}},
        {ID_FILE_PRINT, {QKeySequence("Ctrl+P")}},
        {ID_EDIT_UNDO, {QKeySequence("Ctrl+Z"), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {ID_EDIT_CUT, {QKeySequence("Ctrl+X"), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {ID_EDIT_COPY, {QKeySequence("Ctrl+C"), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {ID_EDIT_PASTE, {QKeySequence("Ctrl+V"), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {ID_EDIT_REDO, {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}},
        {ID_NEXT_PANE, {QKeySequence(Qt::Key_F6)}},
        {ID_PREV_PANE, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
        {ID_FILE_SAVE_AS, {}},
        {ID_TOOL_PEN, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ActionOf(router, c.id)->shortcuts(), c.keys) << c.id;
}

TEST(ResourcesTest, PromptsGiveStatusTextAndTooltipButNotForProgramCommands) {
    CCommandRouter router(CommandItems());
    const struct {
        int id;
        const char* status;
        const char* tip;
    } cases[] = {
        {ID_FILE_NEW, "新規にﾌｧｲﾙを作成", "新規ﾌｧｲﾙ"},
        {ID_EDIT_COPY, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存", "ｺﾋﾟｰ"},
        {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示", "ﾊﾞｰｼﾞｮﾝ情報"},
        {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰの 表示/非表示", "ﾂｰﾙ ﾊﾞｰの表示切り替え"},
        {ID_EDIT_REDO, "直前に行った動作を繰り返す", "繰り返す"},
        {ID_TOOL_FILL, "つながった同じﾁｯﾌﾟの範囲を塗りつぶす (Shift: ﾏｯﾌﾟ全体で置き換え)",
         "塗りつぶし"},
        {ID_TOOL_SELECT, "", ""},
        {ID_TOOL_RECT, "", ""},
        {ID_MAP_RESIZE, "", ""},
    };
    for (const auto& c : cases) {
        QAction* a = ActionOf(router, c.id);
        // A program command's tip is blank, so that it clears the message pane.
        EXPECT_EQ(a->statusTip().trimmed(), QString::fromUtf8(c.status)) << c.id;
        if (*c.tip) {
            EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.tip)) << c.id;
        }
    }
    // A button of the map tool bar shows no tooltip at all.
    EXPECT_TRUE(router.Action(ID_TOOL_PEN)->toolTip().isEmpty());
    // Prompts without a tooltip part, and the recent-file entries.
    EXPECT_EQ(StatusPrompt(61186), QStringLiteral("ｳｨﾝﾄﾞｳを最小化する"));
    EXPECT_TRUE(ToolTipPrompt(61186).isEmpty());
    EXPECT_EQ(StatusPrompt(57631), QStringLiteral("指定のﾌｧｲﾙを開く"));
}

TEST(ResourcesTest, DocumentStringKeepsItsEmptyField) {
    const struct {
        DocStringField field;
        const char* text;
    } cases[] = {
        {DocStringField::WindowTitle, "Tessellor"},
        {DocStringField::DocName, ""},
        {DocStringField::FileNewName, "Tessel"},
        {DocStringField::FilterName, "Tessel ﾌｧｲﾙ (*.map)"},
        {DocStringField::FilterExt, ".map"},
        {DocStringField::RegFileTypeId, "Tessellor.Document"},
        {DocStringField::RegFileTypeName, "Tessel Document"},
    };
    for (const auto& c : cases) EXPECT_EQ(DocString(c.field), QString::fromUtf8(c.text));
    EXPECT_EQ(LoadResString(AFX_IDS_APP_TITLE), QStringLiteral("Tessellor"));
    EXPECT_EQ(LoadResString(AFX_IDS_IDLEMESSAGE), QStringLiteral("ﾚﾃﾞｨ"));
}

// Every button of both tool bars has its 16 x 15 image; printing has no button.
TEST(ResourcesTest, EveryButtonHasItsImage) {
    for (int id :
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
          ID_APP_ABOUT, ID_TOOL_SELECT, ID_TOOL_PEN, ID_TOOL_LINE, ID_TOOL_RECT, ID_TOOL_FILL}) {
        const QPixmap image = ToolBarIcon(id).pixmap(QSize(16, 15));
        EXPECT_EQ(image.size(), QSize(16, 15)) << id;
    }
    EXPECT_TRUE(ToolBarIcon(ID_FILE_PRINT).isNull());
    EXPECT_FALSE(AppIcon().pixmap(QSize(32, 32)).isNull());
}

// The pixels of two different buttons must differ, or the strip was cut at the wrong place.
TEST(ResourcesTest, ButtonImagesAreCutFromTheirOwnSlots) {
    const QImage pen = ToolBarIcon(ID_TOOL_PEN).pixmap(QSize(16, 15)).toImage();
    const QImage line = ToolBarIcon(ID_TOOL_LINE).pixmap(QSize(16, 15)).toImage();
    const QImage rect = ToolBarIcon(ID_TOOL_RECT).pixmap(QSize(16, 15)).toImage();
    EXPECT_NE(pen, line);
    EXPECT_NE(line, rect);
    // The line runs from the top left to the bottom right.
    EXPECT_EQ(qAlpha(line.pixel(1, 1)), 255);
    EXPECT_EQ(qAlpha(line.pixel(14, 13)), 255);
    EXPECT_EQ(qAlpha(line.pixel(14, 1)), 0);
}

}  // namespace
