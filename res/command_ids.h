/*
 * Numbers the tool bars, dialogs, controls, commands and strings that the resource tables use as
 * keys. The command table, accelerators, menus and tool bar layouts refer to a command by its id
 * alone. LoadResString looks up commands and strings by the same kind of number and asks the
 * command table first, so a string id equal to a listed command's id would return that command's
 * prompt instead.
 */
#pragma once

// Resource identifiers.
constexpr int IDR_MAINFRAME = 128;
// Rows of the command table name their tool bar by this id or IDR_MAINFRAME, and FindToolBarLayout
// turns it into a layout.
constexpr int IDR_MAPTOOL = 132;
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_MAP_SIZE = 135;

// Dialog controls; IDOK and IDCANCEL are the framework's (platform/dialog_template.h).
constexpr int IDC_MAP_X = 1000;
constexpr int IDC_MAP_Y = 1001;
constexpr int IDC_CHIP_X = 1002;
constexpr int IDC_CHIP_Y = 1003;

// Commands.
constexpr int ID_SEPARATOR = 0;
constexpr int ID_TOOL_SELECT = 32771;
constexpr int ID_TOOL_PEN = 32772;
constexpr int ID_TOOL_RECT = 32773;
constexpr int ID_TOOL_LINE = 32774;
constexpr int ID_VIEW_MAPTOOL = 32775;
constexpr int ID_MAP_RESIZE = 32776;
constexpr int ID_FILE_LOADCHIP = 32777;
constexpr int ID_FILE_EXPORTTEXT = 32778;
// Commands of our own beyond the original set.
constexpr int ID_TOOL_FILL = 32779;
constexpr int ID_VIEW_ZOOM_IN = 32780;
constexpr int ID_VIEW_ZOOM_OUT = 32781;
constexpr int ID_VIEW_ZOOM_ACTUAL = 32782;
constexpr int ID_VIEW_ZOOM_FIT = 32783;
constexpr int ID_VIEW_GRID = 32784;
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_SAVE_AS = 57604;
constexpr int ID_FILE_PAGE_SETUP = 57605;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
// The gap before this id is partly taken: LoadResString answers 57616 to 57631 with the shared
// recent-file prompt before it looks at any table, so a command numbered there would lose its own
// prompt.
constexpr int ID_EDIT_CLEAR = 57632;
constexpr int ID_EDIT_CLEAR_ALL = 57633;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_FIND = 57636;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_REPEAT = 57640;
constexpr int ID_EDIT_REPLACE = 57641;
constexpr int ID_EDIT_SELECT_ALL = 57642;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_EDIT_REDO = 57644;
constexpr int ID_WINDOW_SPLIT = 57653;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;
// This id and the next equal AFX_IDW_TOOLBAR and AFX_IDW_STATUS_BAR below, so each number stands
// for both a bar and the command that shows or hides it.
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;

// Bars and status bar indicators.
constexpr int AFX_IDW_TOOLBAR = 59392;
constexpr int AFX_IDW_STATUS_BAR = 59393;
constexpr int ID_INDICATOR_EXT = 59136;
constexpr int ID_INDICATOR_CAPS = 59137;
constexpr int ID_INDICATOR_NUM = 59138;
constexpr int ID_INDICATOR_SCRL = 59139;
constexpr int ID_INDICATOR_OVR = 59140;
constexpr int ID_INDICATOR_REC = 59141;
constexpr int ID_INDICATOR_KANA = 59142;

// Strings.
constexpr int AFX_IDS_APP_TITLE = 57344;
constexpr int AFX_IDS_IDLEMESSAGE = 57345;
constexpr int AFX_IDS_UNTITLED = 61440;
constexpr int AFX_IDP_ASK_TO_SAVE = 61699;
// The recovery journal's messages.
constexpr int IDS_RECOVERY_ASK = 240;
constexpr int IDS_RECOVERY_UNREADABLE = 241;
constexpr int IDS_RECOVERY_UNWRITABLE = 242;
constexpr int IDS_RECOVERY_MOVED_ASIDE = 243;
constexpr int IDS_RECOVERY_NO_FOLDER = 244;
constexpr int IDS_RECOVERY_UNSAFE_FOLDER = 245;
constexpr int IDS_RECOVERY_NO_CHIP_SHEET = 246;
