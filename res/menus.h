#pragma once

#include <vector>

// One top-level menu of the menu bar: its title and its items top to bottom, ID_SEPARATOR (0)
// standing for a separator line. Item texts come from the command table.
struct CMenuLayout {
    const char* title;
    std::vector<int> items;
};

// The menu bar of IDR_MAINFRAME, left to right.
const std::vector<CMenuLayout>& MainMenuLayout();
