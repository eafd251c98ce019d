#pragma once

#include "platform/dialog_template.h"

// The templates of IDD_ABOUTBOX and IDD_MAP_SIZE; null for an id that is no dialog template.
// Both use the dialog font of platform/fonts.h.
const CDialogTemplate* FindDialogLayout(int id);
