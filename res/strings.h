#pragma once

#include <QString>

// The string table: the document string (128), the application title, the idle message,
// the command prompts and the indicator texts. Empty for an id the table lacks.
QString LoadResString(int id);

// The reason shown when a file opened as a map is an image; %1 is its format ("BMP").
constexpr int IDS_IMAGE_NOT_MAP = 301;
// The reason shown when a file would be written to a pipe that no program reads.
constexpr int IDS_NO_PIPE_READER = 302;
// The program's own messages and dialog texts; "%1" and "%2" are filled in where shown.
constexpr int IDS_NOTHING_TO_UNDO = 3000;        // "最初です。"
constexpr int IDS_EXIT_QUESTION = 3001;          // "本当に終了しますか？"
constexpr int IDS_CHIP_LOAD_FAILED = 3002;       // "読み込みに失敗しました"
constexpr int IDS_CHIP_IS_FOLDER = 3003;         // its second line for a folder
constexpr int IDS_CHIP_NOT_REGULAR_FILE = 3004;  // its second line for a pipe or a device
constexpr int IDS_LOAD_CHIP_TITLE = 3005;        // "Open Bitmap File"
constexpr int IDS_LOAD_CHIP_FILTER = 3006;       // "bitmap files(*.bmp)"
constexpr int IDS_EXPORT_TEXT_TITLE = 3007;      // "Save txt file"
constexpr int IDS_EXPORT_TEXT_FILTER = 3008;     // "bitmap files(*.txt)"
constexpr int IDS_EXPORT_TEXT_FAILED = 3009;     // the file that could not be written
constexpr int IDS_EDIT_CUT = 3010;               // "OnEditCut"
constexpr int IDS_PASTE_UNREADABLE = 3011;       // "GlobalBuffer == NULL"
constexpr int IDS_PALETTE_TITLE = 3012;          // "MapChip"
constexpr int IDS_ENTER_INTEGER = 3013;          // the map size dialog's refusal of a non-number
constexpr int IDS_ENTER_INTEGER_RANGE = 3014;    // ... and of a number outside %1 to %2
constexpr int IDS_PRINT_FAILED = 3015;           // a print job that could not start
// Opening and saving maps, and the names of files in messages; "%1" and "%2" filled in where
// shown.
constexpr int IDS_CANNOT_OPEN = 3200;  // "%1 を開けませんでした。\n%2": the file, why
constexpr int IDS_CANNOT_SAVE = 3201;  // "%1 に保存できませんでした。\n%2"
constexpr int IDS_OPEN_FOLDER = 3202;  // why: a folder
constexpr int IDS_OPEN_NOT_REGULAR_FILE = 3203;     // why: a pipe or a device
constexpr int IDS_OPEN_TOO_SHORT = 3204;            // why: %1 bytes needed, %2 present
constexpr int IDS_OPEN_TOO_LARGE = 3205;            // why: width %1, height %2, limit %3
constexpr int IDS_OPEN_UNREADABLE = 3206;           // why: the system's reason %1
constexpr int IDS_SAVE_UNWRITABLE = 3207;           // why: the system's reason %1
constexpr int IDS_UNDECODABLE_NAME = 3208;          // why: a name that may stand for another file
constexpr int IDS_SAVE_FOLDER_NOT_WRITABLE = 3209;  // why: the folder %1, the reason %2
constexpr int IDS_CHANGED_ON_DISK = 3210;           // the question before overwriting, %1 the file

// The fields of the document string, in their order.
enum class DocStringField {
    WindowTitle,      // "Tessellor"
    DocName,          // empty: an untitled document takes the platform's name
    FileNewName,      // "Tessel"
    FilterName,       // "Tessel ﾌｧｲﾙ (*.map)"
    FilterExt,        // ".map"
    RegFileTypeId,    // "Tessellor.Document"
    RegFileTypeName,  // "Tessel Document"
};
QString DocString(DocStringField field);

// A command's prompt: the status bar text before "\n" and the tooltip after it. Both empty for
// an id without a prompt; the tooltip is empty for a prompt without a "\n" part.
QString StatusPrompt(int id);
QString ToolTipPrompt(int id);
