#pragma once

#include <vector>

// A dialog template as the framework reads it: places and sizes in dialog units, controls in
// template order, which is also the tab order.
enum class ControlKind { Icon, Static, PushButton, GroupBox, Edit };

// Style bits of a control, as far as the dialog builder reads them.
enum ControlStyle : unsigned {
    CS_NONE = 0,
    CS_DEFAULT = 1u << 0,  // the default push button
    CS_TABSTOP = 1u << 1,  // reached by Tab; a control without it takes no focus
};

// The framework's ids of the closing buttons, and of a control without an id.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDC_STATIC = -1;

struct CControlTemplate {
    ControlKind kind;
    int id;            // IDC_STATIC for a control without one
    const char* text;  // "" for the icon and the edits
    int x, y, width, height;
    unsigned style;
};

struct CDialogTemplate {
    int id;
    const char* caption;
    int width, height;
    std::vector<CControlTemplate> controls;
};
