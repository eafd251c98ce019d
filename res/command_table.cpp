#include "res/command_table.h"

#include <algorithm>

#include "res/command_ids.h"

namespace {

const std::vector<CommandInfo> kCommands = {
    {ID_FILE_NEW, "ID_FILE_NEW", "新規作成(&N)", "Ctrl+N", IDR_MAINFRAME, 0},
    {ID_FILE_OPEN, "ID_FILE_OPEN", "開く(&O)...", "Ctrl+O", IDR_MAINFRAME, 1},
    {ID_FILE_LOADCHIP, "ID_FILE_LOADCHIP", "チップの読み込み", "", 0, -1},
    {ID_FILE_SAVE, "ID_FILE_SAVE", "上書き保存(&S)", "Ctrl+S", IDR_MAINFRAME, 2},
    {ID_FILE_SAVE_AS, "ID_FILE_SAVE_AS", "名前を付けて保存(&A)...", "", 0, -1},
    {ID_FILE_EXPORTTEXT, "ID_FILE_EXPORTTEXT", "テキスト形式出力", "", 0, -1},
    {ID_FILE_PRINT, "ID_FILE_PRINT", "印刷(&P)...", "Ctrl+P", 0, -1},
    {ID_FILE_PRINT_DIRECT, "ID_FILE_PRINT_DIRECT", "", "", 0, -1},
    {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW", "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", "", 0, -1},
    {ID_FILE_PRINT_SETUP, "ID_FILE_PRINT_SETUP", "ﾌﾟﾘﾝﾀの設定(&R)...", "", 0, -1},
    {ID_APP_EXIT, "ID_APP_EXIT", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", "", 0, -1},
    {ID_EDIT_UNDO, "ID_EDIT_UNDO", "元に戻す(&U)", "Ctrl+Z", 0, -1},
    {ID_EDIT_CUT, "ID_EDIT_CUT", "切り取り(&T)", "Ctrl+X", IDR_MAINFRAME, 3},
    {ID_EDIT_COPY, "ID_EDIT_COPY", "ｺﾋﾟｰ(&C)", "Ctrl+C", IDR_MAINFRAME, 4},
    {ID_EDIT_PASTE, "ID_EDIT_PASTE", "貼り付け(&P)", "Ctrl+V", IDR_MAINFRAME, 5},
    {ID_MAP_RESIZE, "ID_MAP_RESIZE", "サイズ変更", "", 0, -1},
    {ID_VIEW_TOOLBAR, "ID_VIEW_TOOLBAR", "ﾂｰﾙ ﾊﾞｰ(&T)", "", 0, -1},
    {ID_VIEW_MAPTOOL, "ID_VIEW_MAPTOOL", "Map Tool", "", 0, -1},
    {ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", "", 0, -1},
    {ID_APP_ABOUT, "ID_APP_ABOUT", "Tessellor のﾊﾞｰｼﾞｮﾝ情報(&A)...", "", IDR_MAINFRAME, 6},
    {ID_TOOL_SELECT, "ID_TOOL_SELECT", "", "", IDR_MAPTOOL, 0},
    {ID_TOOL_PEN, "ID_TOOL_PEN", "", "", IDR_MAPTOOL, 1},
    {ID_TOOL_LINE, "ID_TOOL_LINE", "", "", IDR_MAPTOOL, 2},
    {ID_TOOL_RECT, "ID_TOOL_RECT", "", "", IDR_MAPTOOL, 3},
    {ID_NEXT_PANE, "ID_NEXT_PANE", "", "", 0, -1},
    {ID_PREV_PANE, "ID_PREV_PANE", "", "", 0, -1},
};

}  // namespace

const std::vector<CommandInfo>& CommandTable() { return kCommands; }

const CommandInfo* FindCommand(int id) {
    auto it = std::find_if(kCommands.begin(), kCommands.end(),
                           [id](const CommandInfo& c) { return c.id == id; });
    return it == kCommands.end() ? nullptr : &*it;
}

QString MenuItemText(int id) {
    const CommandInfo* c = FindCommand(id);
    if (!c) return QString();
    QString text = QString::fromUtf8(c->caption);
    if (*c->keyText) text += QLatin1Char('\t') + QString::fromUtf8(c->keyText);
    return text;
}

bool IsProgramCommand(int id) { return id >= ID_TOOL_SELECT && id <= ID_FILE_EXPORTTEXT; }
