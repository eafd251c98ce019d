#include "res/strings.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

#include "res/command_ids.h"
#include "res/command_table.h"

namespace {

struct CStringEntry {
    int id;
    const char* text;
};

constexpr int ID_FILE_MRU_FIRST = 57616;
constexpr int ID_FILE_MRU_LAST = 57631;

const CStringEntry STRINGS[] = {
    {IDR_MAINFRAME,
     "Tessellor\n\nTessel\nTessel ﾌｧｲﾙ (*.map)\n.map\nTessellor.Document\nTessel Document"},
    {AFX_IDS_APP_TITLE, "Tessellor"},
    {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},
    // The title of a document that has no file yet.
    {AFX_IDS_UNTITLED, "無題"},
    // Asked before unsaved changes would be thrown away; %1 names the map.
    {AFX_IDP_ASK_TO_SAVE, "%1 への変更を保存しますか？"},
    {IDS_IMAGE_NOT_MAP,
     "画像ファイル (%1) で、マップではありません。チップとして使うときは ﾌｧｲﾙ → "
     "チップの読み込み で開いてください。"},
    // %1 the map's file name or the untitled name, %2 the time of its last edit.
    {IDS_RECOVERY_ASK,
     "%1 の保存されていない編集が残っています (最終編集 %2)。\n復元しますか？\n"
     "「いいえ」を選ぶと、この作業は削除されます。"},
    // %1 the journal's path.
    {IDS_RECOVERY_UNREADABLE, "復元用の記録 %1 を読み込めませんでした。記録はそのまま残します。"},
    // %1 the folder, %2 the system's reason.
    {IDS_RECOVERY_UNWRITABLE,
     "復元用の記録を %1 に書き込めません (%2)。\n異常終了したとき、編集内容は復元できません。"},
    // %1 the journal's path, %2 the name it was moved to.
    {IDS_RECOVERY_MOVED_ASIDE,
     "復元用の記録 %1 を読み込めませんでした。記録は %2 に名前を変えて残します。"},
    // No HOME, no absolute XDG_STATE_HOME and no home folder in the password entry.
    {IDS_RECOVERY_NO_FOLDER,
     "復元用の記録を置くフォルダーがありません (ホーム フォルダーが分かりません)。\n"
     "異常終了したとき、編集内容は復元できません。"},
    // %1 the folder.
    {IDS_RECOVERY_UNSAFE_FOLDER,
     "復元用の記録のフォルダー %1 は、ほかのユーザーのものか、ほかのユーザーが書き込めるため、"
     "使いません。\n異常終了したとき、編集内容は復元できません。"},
    // %1 the chip sheet's path.
    {IDS_RECOVERY_NO_CHIP_SHEET,
     "チップ画像 %1 が見つからないため、チップは表示されません。ﾌｧｲﾙ → チップの読み込み で"
     "読み込んでください。"},
    {IDS_NO_PIPE_READER, "パイプを読み取っているプログラムがないため、書き込みませんでした。"},
    {ID_FILE_CLOSE, "作業中のﾌｧｲﾙを閉じる\n閉じる"},
    {ID_FILE_PAGE_SETUP, "印刷ｵﾌﾟｼｮﾝの変更\nﾍﾟｰｼﾞ ﾚｲｱｳﾄの設定"},
    {ID_EDIT_CLEAR, "選択範囲を消去\n消去"},
    {ID_EDIT_CLEAR_ALL, "すべて消去\nすべて消去"},
    {ID_EDIT_FIND, "指定した文字列の検索\n検索"},
    {ID_EDIT_REPEAT, "直前に行った動作を繰り返す\n繰り返し"},
    {ID_EDIT_REPLACE, "指定した文字列を他の文字列で置換\n置換"},
    {ID_EDIT_SELECT_ALL, "ﾌｧｲﾙ内のすべてを選択\nすべて選択"},
    {ID_WINDOW_SPLIT, "作業中のｳｨﾝﾄﾞｳを分割\n分割"},
    // The system menu's commands.
    {61184, "ｳｨﾝﾄﾞｳのｻｲｽﾞを変更"},
    {61185, "ｳｨﾝﾄﾞｳの位置を変更"},
    {61186, "ｳｨﾝﾄﾞｳを最小化する"},
    {61187, "ｳｨﾝﾄﾞｳを最大化する"},
    {61188, "次のｳｨﾝﾄﾞｳに切り替える"},
    {61189, "前のｳｨﾝﾄﾞｳに切り替える"},
    {61190, "作業中のｳｨﾝﾄﾞｳを閉じ、変更したﾌｧｲﾙの保存を指示"},
    {61202, "ｳｨﾝﾄﾞｳを通常のｻｲｽﾞに戻す"},
    {61203, "ｱﾌﾟﾘｹｰｼｮﾝの切り替え"},
    {61445, "印刷ﾌﾟﾚﾋﾞｭｰ ﾓｰﾄﾞの終わり\nﾌﾟﾚﾋﾞｭｰのｷｬﾝｾﾙ"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "上書"},
    {ID_INDICATOR_REC, "記録"},
    {ID_INDICATOR_KANA, "ｶﾅ"},
    // The program's own messages and dialog texts.
    {IDS_NOTHING_TO_UNDO, "最初です。"},
    {IDS_EXIT_QUESTION, "本当に終了しますか？"},
    {IDS_CHIP_LOAD_FAILED, "読み込みに失敗しました"},
    {IDS_CHIP_IS_FOLDER, "\n%1 はフォルダです。"},
    {IDS_CHIP_NOT_REGULAR_FILE, "\n%1 は通常のファイルではありません。"},
    {IDS_LOAD_CHIP_TITLE, "Open Bitmap File"},
    {IDS_LOAD_CHIP_FILTER, "bitmap files(*.bmp)"},
    {IDS_EXPORT_TEXT_TITLE, "Save txt file"},
    {IDS_EXPORT_TEXT_FILTER, "bitmap files(*.txt)"},
    {IDS_EXPORT_TEXT_FAILED, "テキストファイルに書き込めませんでした: %1"},
    {IDS_EDIT_CUT, "OnEditCut"},
    {IDS_PASTE_UNREADABLE, "GlobalBuffer == NULL"},
    {IDS_PALETTE_TITLE, "MapChip"},
    {IDS_ENTER_INTEGER, "整数を入力してください。"},
    {IDS_ENTER_INTEGER_RANGE, "%1 から %2 までの整数を入力してください。"},
    {IDS_PRINT_FAILED, "印刷を開始できませんでした。プリンタの設定を確認してください。"},
    // Opening and saving maps.
    {IDS_CANNOT_OPEN, "%1 を開けませんでした。\n%2"},
    {IDS_CANNOT_SAVE, "%1 に保存できませんでした。\n%2"},
    {IDS_OPEN_FOLDER, "フォルダーはマップとして開けません。"},
    {IDS_OPEN_NOT_REGULAR_FILE,
     "通常のファイルではありません (パイプやデバイスなど)。マップとして開けません。"},
    {IDS_OPEN_TOO_SHORT, "ファイルが短すぎます。%1 バイト必要ですが、%2 バイトしかありません。"},
    {IDS_OPEN_TOO_LARGE,
     "マップが大きすぎます (幅 %1、高さ %2)。どちらも %3 未満でなければなりません。"},
    {IDS_OPEN_UNREADABLE, "ファイルを読み込めません (%1)。"},
    {IDS_SAVE_UNWRITABLE, "ファイルを書き込めません (%1)。"},
    {IDS_UNDECODABLE_NAME,
     "ファイル名に UTF-8 として読めないバイトがあり、同じに見える別のファイルと区別できません。"
     "ファイル名を変えてください。"},
    {IDS_SAVE_FOLDER_NOT_WRITABLE,
     "フォルダー %1 に一時ファイルを作成できないため、書き込めません (%2)。"},
    {IDS_CHANGED_ON_DISK, "%1 は、開いた後にほかのプログラムで変更されています。上書きしますか？"},
};

}  // namespace

QString LoadResString(int id) {
    // The recent-file entries share one prompt.
    if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST)
        return QStringLiteral("指定のﾌｧｲﾙを開く");
    // A command's prompt is kept in its row of the command table.
    if (const CCommandInfo* command = FindCommand(id)) return QString::fromUtf8(command->prompt);
    auto it = std::find_if(std::begin(STRINGS), std::end(STRINGS),
                           [id](const CStringEntry& e) { return e.id == id; });
    return it == std::end(STRINGS) ? QString() : QString::fromUtf8(it->text);
}

QString DocString(DocStringField field) {
    // Split keeping empty parts, so the empty document name keeps its place.
    return LoadResString(IDR_MAINFRAME).split(QLatin1Char('\n')).value(int(field));
}

QString StatusPrompt(int id) { return LoadResString(id).section(QLatin1Char('\n'), 0, 0); }

QString ToolTipPrompt(int id) {
    const QString prompt = LoadResString(id);
    const int nl = prompt.indexOf(QLatin1Char('\n'));
    return nl < 0 ? QString() : prompt.mid(nl + 1);
}
