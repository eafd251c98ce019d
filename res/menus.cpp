/*
 * Lays out the menu bar as lists of command ids, with captions and keys left to the command table.
 * An id added here needs a row with a caption there, or MenuItemText returns an empty text for it.
 */
#include "res/menus.h"

#include "res/command_ids.h"

namespace {

const std::vector<CMenuLayout> MAIN_MENU = {
    {"ﾌｧｲﾙ(&F)",
     {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_LOADCHIP, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_SEPARATOR,
      ID_FILE_EXPORTTEXT, ID_SEPARATOR, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP,
      ID_SEPARATOR, ID_APP_EXIT, ID_SEPARATOR}},
    {"編集(&E)",
     {ID_EDIT_UNDO, ID_EDIT_REDO, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}},
    {"Map(&M)", {ID_MAP_RESIZE}},
    {"表示(&V)",
     {ID_VIEW_TOOLBAR, ID_VIEW_MAPTOOL, ID_VIEW_STATUS_BAR,
      // Zoom and grid, apart from the bars.
      ID_SEPARATOR, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_ACTUAL, ID_VIEW_ZOOM_FIT,
      ID_VIEW_GRID}},
    {"ﾍﾙﾌﾟ(&H)", {ID_APP_ABOUT}},
};

}  // namespace

const std::vector<CMenuLayout>& MainMenuLayout() { return MAIN_MENU; }
