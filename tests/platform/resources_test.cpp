// The resource tables as the user meets them: menus built from the layout, keys, prompts,
// tool bar images and the document string.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "platform/command_router.h"
#include "platform/menu_builder.h"
#include "res/command_ids.h"
#include "res/dialog_layouts.h"
#include "res/indicators.h"
#include "res/strings.h"
#include "res/toolbars.h"

namespace {

// One menu as the user sees it: title and item texts, "-" for a separator.
QStringList MenuTexts(QMenu* menu) {
    // The title goes in first, so one list can be compared whole against a row of the expected
    // table; a menu holding a single item gives two entries.
    QStringList texts{menu->title()};
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// Builds the menu bar on a fresh router and compares each menu with its row. The action texts are
// taken raw, so the expected strings carry both the & mnemonic and the tab with the shortcut after
// it.
TEST(ResourcesTest, MenuBarHasEveryMenuItemAndSeparatorInOrder) {
    CCommandRouter router;
    QMenuBar bar;
    BuildMenuBar(&bar, router);
    const QList<QStringList> expected = {
        {"ﾌｧｲﾙ(&F)", "新規作成(&N)\tCtrl+N", "開く(&O)...\tCtrl+O", "チップの読み込み",
         "上書き保存(&S)\tCtrl+S", "名前を付けて保存(&A)...", "-", "テキスト形式出力", "-",
         "印刷(&P)...\tCtrl+P", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", "ﾌﾟﾘﾝﾀの設定(&R)...", "-", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)",
         "-"},
        {"編集(&E)", "元に戻す(&U)\tCtrl+Z", "-", "切り取り(&T)\tCtrl+X", "ｺﾋﾟｰ(&C)\tCtrl+C",
         "貼り付け(&P)\tCtrl+V"},
        {"Map(&M)", "サイズ変更"},
        {"表示(&V)", "ﾂｰﾙ ﾊﾞｰ(&T)", "Map Tool", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"},
        {"ﾍﾙﾌﾟ(&H)", "Tessellor のﾊﾞｰｼﾞｮﾝ情報(&A)..."},
    };
    const QList<QAction*> menus = bar.actions();
    // This check must stop the test, because the loop below uses the same index for both lists and
    // an extra menu would read past the end of the expected rows.
    ASSERT_EQ(menus.size(), expected.size());
    // Each top-level action must own a menu, since MenuTexts dereferences the pointer it is given.
    for (int i = 0; i < menus.size(); ++i)
        EXPECT_EQ(MenuTexts(menus[i]->menu()), expected[i]) << "menu " << i;
}

TEST(ResourcesTest, EveryAcceleratorReachesItsCommand) {
    CCommandRouter router;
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
        {ID_NEXT_PANE, {QKeySequence(Qt::Key_F6)}},
        {ID_PREV_PANE, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
        {ID_FILE_SAVE_AS, {}},
        {ID_TOOL_PEN, {}},
    };
    // List equality also checks order, so Ctrl+Z has to come before Alt+Backspace for undo. An
    // empty list demands that the command has no shortcut at all.
    for (const auto& c : cases) EXPECT_EQ(router.Action(c.id)->shortcuts(), c.keys) << c.id;
}

TEST(ResourcesTest, PromptsGiveStatusTextAndTooltipButNotForProgramCommands) {
    CCommandRouter router;
    const struct {
        int id;
        const char* status;
        const char* tip;
    } cases[] = {
        {ID_FILE_NEW, "新規にﾌｧｲﾙを作成", "新規ﾌｧｲﾙ"},
        {ID_EDIT_COPY, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存", "ｺﾋﾟｰ"},
        {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示", "ﾊﾞｰｼﾞｮﾝ情報"},
        {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰの 表示/非表示", "ﾂｰﾙ ﾊﾞｰの表示切り替え"},
        {ID_TOOL_SELECT, "", ""},
        {ID_TOOL_RECT, "", ""},
        {ID_MAP_RESIZE, "", ""},
    };
    // The status text is compared for every row, so an empty string there means that the command
    // must have none.
    for (const auto& c : cases) {
        QAction* a = router.Action(c.id);
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(c.status)) << c.id;
        // QAction::toolTip() falls back to the action's own text when no tip was set, so a row
        // with an empty tip can't be compared against an empty string and is skipped.
        if (*c.tip) {
            EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.tip)) << c.id;
        }
    }
    // A button of the map tool bar shows no tooltip at all.
    EXPECT_TRUE(router.Action(ID_TOOL_PEN)->toolTip().isEmpty());
    // Prompts without a tooltip part, and the recent-file entries.
    EXPECT_EQ(StatusPrompt(61186), QStringLiteral("ｳｨﾝﾄﾞｳを最小化する"));
    // The status part is still found for this id, so a missing tooltip part must come back as an
    // empty string and not as a copy of the prompt.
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
    // The empty DocName row matters most: if the empty field were dropped while splitting, every
    // later field would move up by one and FileNewName would return the filter text.
    for (const auto& c : cases) EXPECT_EQ(DocString(c.field), QString::fromUtf8(c.text));
    EXPECT_EQ(LoadResString(AFX_IDS_APP_TITLE), QStringLiteral("Tessellor"));
    EXPECT_EQ(LoadResString(AFX_IDS_IDLEMESSAGE), QStringLiteral("ﾚﾃﾞｨ"));
}

TEST(ResourcesTest, StatusBarPanesAndTheirTexts) {
    QStringList texts;
    // The first pane's id has to load as an empty text, and the list comparison below fixes the
    // order of the panes too.
    for (int id : StatusBarIndicators()) texts << LoadResString(id);
    EXPECT_EQ(texts, QStringList({"", "ｶﾅ", "CAP", "NUM", "SCRL"}));
}

TEST(ResourcesTest, ToolBarsHaveTheirButtonsGapsAndImages) {
    const struct {
        int bar;
        std::vector<int> items;
    } cases[] = {
        {IDR_MAINFRAME,
         {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
          ID_APP_ABOUT}},
        {IDR_MAPTOOL, {ID_TOOL_SELECT, 0, ID_TOOL_PEN, ID_TOOL_LINE, ID_TOOL_RECT}},
    };
    for (const auto& c : cases) {
        // Declared before the tool bar, so it is destroyed after it and the actions are still
        // looked up through a live router while the bar is in use.
        CCommandRouter router;
        QToolBar bar;
        BuildToolBar(&bar, router, c.bar);
        std::vector<int> items;
        for (QAction* a : bar.actions()) {
            // Separators are recorded as 0 and buttons as the command id kept in the action's
            // data, so the map tool bar reads as select, 0, pen, line, rect.
            items.push_back(a->isSeparator() ? 0 : a->data().toInt());
            if (!a->isSeparator()) {
                // A null icon yields a null pixmap of size 0x0, so the size check also fails for a
                // button that has no image.
                const QPixmap image = a->icon().pixmap(QSize(16, 15));
                EXPECT_EQ(image.size(), QSize(16, 15)) << a->data().toInt();
            }
        }
        EXPECT_EQ(items, c.items) << c.bar;
    }
    // No print button: printing is reached through the menu and Ctrl+P only.
    CCommandRouter router;
    EXPECT_TRUE(router.Action(ID_FILE_PRINT)->icon().isNull());
    EXPECT_FALSE(AppIcon().pixmap(QSize(32, 32)).isNull());
}

// The pixels of two different buttons must differ, or the strip was cut at the wrong place.
TEST(ResourcesTest, ButtonImagesAreCutFromTheirOwnSlots) {
    // QImage compares by content, so converting the pixmaps lets the checks below detect two
    // buttons that were given the same slot.
    const QImage pen = ToolBarIcon(ID_TOOL_PEN).pixmap(QSize(16, 15)).toImage();
    const QImage line = ToolBarIcon(ID_TOOL_LINE).pixmap(QSize(16, 15)).toImage();
    const QImage rect = ToolBarIcon(ID_TOOL_RECT).pixmap(QSize(16, 15)).toImage();
    EXPECT_NE(pen, line);
    EXPECT_NE(line, rect);
    // The line runs from the top left to the bottom right.
    EXPECT_EQ(qAlpha(line.pixel(1, 1)), 255);
    // In a 16x15 image the last pixel is (15, 14), so this is one pixel in from the bottom right
    // corner, as (1, 1) is from the top left.
    EXPECT_EQ(qAlpha(line.pixel(14, 13)), 255);
    // The top right corner lies off the line and must be transparent, which shows that the strip's
    // background was masked out.
    EXPECT_EQ(qAlpha(line.pixel(14, 1)), 0);
}

TEST(ResourcesTest, DialogTemplatesKeepTheirOrderAndGeometry) {
    const DialogLayout* about = FindDialogLayout(IDD_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_STREQ(about->caption, "Tessellorのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(about->width, 235);
    EXPECT_EQ(about->height, 55);
    // Stops the test on a mismatch, because the checks below index the controls directly, up to
    // index 3.
    ASSERT_EQ(about->controls.size(), 5u);
    EXPECT_STREQ(about->controls[1].text, "Zantrel Version 1.0.0.2");
    EXPECT_EQ(about->controls[3].id, IDOK);
    // The style is a set of flags, so only the default-button bit is tested and other bits may be
    // set beside it.
    EXPECT_TRUE(about->controls[3].style & CS_DEFAULT);

    const DialogLayout* size = FindDialogLayout(IDD_MAP_SIZE);
    ASSERT_NE(size, nullptr);
    EXPECT_STREQ(size->caption, "ﾀﾞｲｱﾛｸﾞ");
    EXPECT_EQ(size->width, 187);
    EXPECT_EQ(size->height, 93);
    // Tab order is template order: the buttons, then map x, map y, chip x, chip y.
    std::vector<int> tabIds;
    // Controls without the tab stop flag are left out, so ids are collected in template order from
    // the focusable ones alone.
    for (const ControlLayout& c : size->controls)
        if (c.style & CS_TABSTOP) tabIds.push_back(c.id);
    EXPECT_EQ(tabIds,
              std::vector<int>({IDOK, IDCANCEL, IDC_MAP_X, IDC_MAP_Y, IDC_CHIP_X, IDC_CHIP_Y}));
    EXPECT_STREQ(size->controls[1].text, "ｷｬﾝｾﾙ");
    // An id with no template gives a null pointer, which is why the lookups above are checked
    // before use.
    EXPECT_EQ(FindDialogLayout(999), nullptr);
}

}  // namespace
