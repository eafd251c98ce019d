/*
 * Holds one row for each command and answers questions about it by id. FindCommand is the single
 * lookup: the flag tests and MenuItemText go through it, as do the prompt and tool bar icon code
 * elsewhere. MenuItemText also asks the accelerator table for keys, so a shortcut changed there
 * reaches the menu text without an edit here.
 */
#include "res/command_table.h"

#include <algorithm>
#include <iterator>

#include "res/accelerators.h"
#include "res/command_ids.h"

namespace {

// Ids must stay unique, because the search stops at the first match and a second row would be
// ignored. Captions and prompts are UTF-8 and must be "" rather than null, as MenuItemText reads
// the first character unchecked. The image number counts buttons from the left of the strip:
// ButtonIcon cuts image 3 starting at three button widths, so reordering a strip means renumbering
// its rows.
const CCommandInfo COMMANDS[] = {
    {ID_FILE_NEW, "新規作成(&N)", "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ", IDR_MAINFRAME, 0, CMD_NONE},
    {ID_FILE_OPEN, "開く(&O)...", "既存のﾌｧｲﾙを開く\n開く", IDR_MAINFRAME, 1, CMD_NONE},
    {ID_FILE_LOADCHIP, "チップの読み込み", "", 0, -1, CMD_OWN},
    {ID_FILE_SAVE, "上書き保存(&S)", "作業中のﾌｧｲﾙを上書きして保存\n保存", IDR_MAINFRAME, 2,
     CMD_NONE},
    {ID_FILE_SAVE_AS, "名前を付けて保存(&A)...", "作業中のﾌｧｲﾙを新しい名前で保存\n名前をつけて保存",
     0, -1, CMD_NONE},
    {ID_FILE_EXPORTTEXT, "テキスト形式出力", "", 0, -1, CMD_OWN},
    {ID_FILE_PRINT, "印刷(&P)...", "作業中のﾌｧｲﾙを印刷\n印刷", 0, -1, CMD_NONE},
    {ID_FILE_PRINT_DIRECT, "", "", 0, -1, CMD_NONE},
    {ID_FILE_PRINT_PREVIEW, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", "印刷ｲﾒｰｼﾞを表示\n印刷ﾌﾟﾚﾋﾞｭｰ", 0, -1, CMD_NONE},
    {ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)...", "ﾌﾟﾘﾝﾀ/印刷ｵﾌﾟｼｮﾝの変更\n印刷設定", 0, -1,
     CMD_NONE},
    {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了", 0, -1,
     CMD_NONE},
    {ID_EDIT_UNDO, "元に戻す(&U)", "直前に行った動作を元に戻す\n元に戻す", 0, -1, CMD_NONE},
    {ID_EDIT_CUT, "切り取り(&T)", "選択範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\n切り取り", IDR_MAINFRAME,
     3, CMD_NONE},
    {ID_EDIT_COPY, "ｺﾋﾟｰ(&C)", "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟｰ", IDR_MAINFRAME, 4,
     CMD_NONE},
    {ID_EDIT_PASTE, "貼り付け(&P)", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容を貼り付け\n貼り付け", IDR_MAINFRAME, 5,
     CMD_NONE},
    {ID_MAP_RESIZE, "サイズ変更", "", 0, -1, CMD_OWN},
    {ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰ(&T)", "ﾂｰﾙ ﾊﾞｰの 表示/非表示\nﾂｰﾙ ﾊﾞｰの表示切り替え", 0, -1,
     CMD_CHECK},
    // Our choice: it shows and hides the map tool bar, with a check mark.
    {ID_VIEW_MAPTOOL, "Map Tool", "", 0, -1, CMD_OWN | CMD_CHECK},
    {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "ｽﾃｰﾀｽ ﾊﾞｰの 表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え", 0, -1,
     CMD_CHECK},
    {ID_APP_ABOUT, "Tessellor のﾊﾞｰｼﾞｮﾝ情報(&A)...",
     "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報", IDR_MAINFRAME, 6, CMD_NONE},
    {ID_TOOL_SELECT, "", "", IDR_MAPTOOL, 0, CMD_OWN | CMD_CHECK},
    {ID_TOOL_PEN, "", "", IDR_MAPTOOL, 1, CMD_OWN | CMD_CHECK},
    {ID_TOOL_LINE, "", "", IDR_MAPTOOL, 2, CMD_OWN | CMD_CHECK},
    {ID_TOOL_RECT, "", "", IDR_MAPTOOL, 3, CMD_OWN | CMD_CHECK},
    // Redo and the fill tool, beyond the original commands. The fill's image is a file of its
    // own, read when the button is first drawn (toolbars.cpp), so it has no place in the strip.
    {ID_EDIT_REDO, "やり直し(&R)", "直前に行った動作を繰り返す\n繰り返す", 0, -1, CMD_NONE},
    {ID_TOOL_FILL, "",
     "つながった同じﾁｯﾌﾟの範囲を塗りつぶす (Shift: ﾏｯﾌﾟ全体で置き換え)\n塗りつぶし", IDR_MAPTOOL,
     -1, CMD_CHECK},
    // Zoom and grid.
    {ID_VIEW_ZOOM_IN, "拡大(&I)", "表示を拡大\n拡大", 0, -1, CMD_NONE},
    {ID_VIEW_ZOOM_OUT, "縮小(&O)", "表示を縮小\n縮小", 0, -1, CMD_NONE},
    {ID_VIEW_ZOOM_ACTUAL, "等倍(&1)", "ﾏｯﾌﾟを等倍で表示\n等倍", 0, -1, CMD_NONE},
    {ID_VIEW_ZOOM_FIT, "全体を表示(&W)", "ﾏｯﾌﾟ全体をｳｨﾝﾄﾞｳに収めて表示\n全体を表示", 0, -1,
     CMD_NONE},
    {ID_VIEW_GRID, "グリッド(&G)", "ｸﾞﾘｯﾄﾞの 表示/非表示\nｸﾞﾘｯﾄﾞ", 0, -1, CMD_CHECK},
    {ID_NEXT_PANE, "", "次のｳｨﾝﾄﾞｳに切り替える\n次のﾍﾟｲﾝ", 0, -1, CMD_NONE},
    {ID_PREV_PANE, "", "前のｳｨﾝﾄﾞｳに切り替える\n前のﾍﾟｲﾝ", 0, -1, CMD_NONE},
};

// An id without a row counts as having no flags. ID_VIEW_MAPTOOL carries CMD_OWN | CMD_CHECK, 2 |
// 1 = 3, so it passes both tests; ID_TOOL_FILL carries CMD_CHECK alone and fails the CMD_OWN one.
bool HasFlag(int id, unsigned flag) {
    const CCommandInfo* c = FindCommand(id);
    return c && (c->flags & flag);
}

}  // namespace

QList<int> CommandIds() {
    QList<int> ids;
    for (const CCommandInfo& c : COMMANDS) ids << c.id;
    return ids;
}

const CCommandInfo* FindCommand(int id) {
    auto it = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                           [id](const CCommandInfo& c) { return c.id == id; });
    // The pointer leads into the constant table, so it stays valid for the whole run and the
    // caller must not free it.
    return it == std::end(COMMANDS) ? nullptr : &*it;
}

QString MenuItemText(int id) {
    const CCommandInfo* c = FindCommand(id);
    // ID_SEPARATOR has no row, so it ends here with an empty text. So does ID_NEXT_PANE, which has
    // a key but no caption.
    if (!c || !*c->caption) return QString();
    QString text = QString::fromUtf8(c->caption);
    const QList<QKeySequence> keys = CommandShortcuts(id);
    // PortableText keeps the key names the same on every platform and in every language. Undo
    // becomes its caption, a tab and "Ctrl+Z"; its second key, Alt+Backspace, is not shown.
    if (!keys.isEmpty())
        text += QLatin1Char('\t') + keys.first().toString(QKeySequence::PortableText);
    return text;
}

bool IsProgramCommand(int id) { return HasFlag(id, CMD_OWN); }

bool IsCheckCommand(int id) { return HasFlag(id, CMD_CHECK); }
