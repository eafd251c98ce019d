/*
 * Keeps two dialog boxes as constant tables and finds one by its dialog id. Each control row gives
 * kind, id, text, left, top, width, height and flags, in the units of the dialog's own size.
 * FindDialogLayout hands out a pointer into these tables, so the caller doesn't own it.
 */
#include "res/dialog_layouts.h"

#include "res/command_ids.h"

namespace {

// Only the OK button has an id of its own; the other rows share IDC_STATIC and can't be told apart
// by id. Its right edge is 178 + 50 = 228, leaving a margin of 7 in the width of 235.
const CDialogTemplate ABOUT_BOX = {
    IDD_ABOUTBOX,
    "Tessellorのﾊﾞｰｼﾞｮﾝ情報",
    235,
    55,
    {
        {ControlKind::Icon, IDC_STATIC, "", 11, 16, 20, 21, CS_NONE},
        {ControlKind::Static, IDC_STATIC, "Zantrel Version 1.0.0.2", 40, 7, 119, 8, CS_NONE},
        {ControlKind::Static, IDC_STATIC, "Copyright (C) 2026 Tessellor", 40, 25, 119, 8, CS_NONE},
        {ControlKind::PushButton, IDOK, "OK", 178, 7, 50, 14, CS_DEFAULT | CS_TABSTOP},
        {ControlKind::Static, IDC_STATIC, "https://tessellor.example.org", 41, 40, 119, 8, CS_NONE},
    },
};

// The Chip group repeats the Map group 43 units lower: frames at 7 and 50, labels at 25 and 68,
// edit fields at 24 and 67. Move a control in one group and its twin must move too.
const CDialogTemplate MAP_SIZE = {
    IDD_MAP_SIZE,
    "ﾀﾞｲｱﾛｸﾞ",
    187,
    93,
    {
        {ControlKind::PushButton, IDOK, "OK", 130, 27, 50, 14, CS_DEFAULT | CS_TABSTOP},
        {ControlKind::PushButton, IDCANCEL, "ｷｬﾝｾﾙ", 130, 55, 50, 14, CS_TABSTOP},
        {ControlKind::Static, IDC_STATIC, "x", 20, 25, 8, 8, CS_NONE},
        {ControlKind::GroupBox, IDC_STATIC, "Map", 14, 7, 102, 36, CS_NONE},
        {ControlKind::Static, IDC_STATIC, "y", 67, 25, 8, 8, CS_NONE},
        {ControlKind::Edit, IDC_MAP_X, "", 28, 24, 31, 12, CS_TABSTOP},
        {ControlKind::Edit, IDC_MAP_Y, "", 76, 24, 31, 12, CS_TABSTOP},
        {ControlKind::Static, IDC_STATIC, "x", 20, 68, 8, 8, CS_NONE},
        {ControlKind::GroupBox, IDC_STATIC, "Chip", 14, 50, 102, 36, CS_NONE},
        {ControlKind::Static, IDC_STATIC, "y", 67, 68, 8, 8, CS_NONE},
        {ControlKind::Edit, IDC_CHIP_X, "", 28, 67, 31, 12, CS_TABSTOP},
        {ControlKind::Edit, IDC_CHIP_Y, "", 76, 67, 31, 12, CS_TABSTOP},
    },
};

}  // namespace

const CDialogTemplate* FindDialogLayout(int id) {
    if (id == IDD_ABOUTBOX) return &ABOUT_BOX;
    if (id == IDD_MAP_SIZE) return &MAP_SIZE;
    return nullptr;
}
