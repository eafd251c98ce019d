/*
 * Collects the key sequences bound to a command id by scanning two constant tables, the main one
 * first and the zoom one after it. Row order decides which key leads the result, and MenuItemText
 * prints that leading key beside the caption.
 */
#include "res/accelerators.h"

#include <vector>

#include "res/command_ids.h"

namespace {

struct CAccelerator {
    QKeyCombination keys;
    int id;
};

const std::vector<CAccelerator> ACCELERATORS = {
    {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
    {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
    {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
    {Qt::CTRL | Qt::Key_P, ID_FILE_PRINT},
    {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
    {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
    {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
    {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
    {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
    {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
    {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
    {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
    {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
    {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
    // Redo, beyond the original table; the menu shows the first.
    {Qt::CTRL | Qt::Key_Y, ID_EDIT_REDO},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ID_EDIT_REDO},
};

// Zoom, after the table above.
const std::vector<CAccelerator> ZOOM_ACCELERATORS = {
    {Qt::CTRL | Qt::Key_Plus, ID_VIEW_ZOOM_IN},
    {Qt::CTRL | Qt::Key_Equal, ID_VIEW_ZOOM_IN},
    {Qt::CTRL | Qt::Key_Minus, ID_VIEW_ZOOM_OUT},
    {Qt::CTRL | Qt::Key_0, ID_VIEW_ZOOM_ACTUAL},
};

}  // namespace

QList<QKeySequence> CommandShortcuts(int id) {
    QList<QKeySequence> keys;
    // Matches are gathered without stopping at the first, since a command may have several rows:
    // ID_EDIT_UNDO gives Ctrl+Z, then Alt+Backspace. An id with no row gives an empty list.
    for (const auto* table : {&ACCELERATORS, &ZOOM_ACCELERATORS})
        for (const CAccelerator& a : *table)
            if (a.id == id) keys << QKeySequence(a.keys);
    return keys;
}
