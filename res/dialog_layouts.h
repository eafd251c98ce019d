#pragma once

#include <vector>

// Dialog templates in dialog units: x, y, width and height as the template gives them.
enum class ControlKind { Icon, Static, PushButton, GroupBox, Edit };

// Style bits of a control, as far as the program's dialogs use them.
enum ControlStyle : unsigned {
    CS_NONE = 0,
    CS_DEFAULT = 1u << 0,  // the default push button
    CS_TABSTOP = 1u << 1,
    CS_GROUP = 1u << 2,     // starts a group
    CS_NOPREFIX = 1u << 3,  // "&" is shown as it is
    CS_BORDER = 1u << 4,
    CS_AUTOHSCROLL = 1u << 5,  // the edit scrolls horizontally
};

constexpr int IDC_STATIC = -1;

struct ControlLayout {
    ControlKind kind;
    int id;            // IDC_STATIC for a control without one
    const char* text;  // "" for the icon and the edits
    int x, y, width, height;
    unsigned style;
};

struct DialogLayout {
    int id;
    const char* caption;
    int width, height;
    const char* fontFamily;
    int pointSize;
    std::vector<ControlLayout> controls;  // template order, which is the tab order
};

// Null for an id that is no dialog template.
const DialogLayout* FindDialogLayout(int id);
