#pragma once

#include <QIcon>
#include <QString>
#include <vector>

constexpr int TOOLBAR_BUTTON_WIDTH = 16;
constexpr int TOOLBAR_BUTTON_HEIGHT = 15;

// A tool bar resource: its buttons in order, ID_SEPARATOR (0) standing for a gap, and the
// image strip holding one 16 x 15 image per button in button order.
struct CToolBarLayout {
    int id;                  // IDR_MAINFRAME or IDR_MAPTOOL
    const char* imageStrip;  // Qt resource path of the strip
    std::vector<int> items;
};

// Null for an id that is no tool bar.
const CToolBarLayout* FindToolBarLayout(int id);

// The button image of a command on its tool bar (cut from the strip); null when the command
// has no button.
QIcon ToolBarIcon(int commandId);

// The application icon at 32 x 32 and 16 x 16.
QIcon AppIcon();
