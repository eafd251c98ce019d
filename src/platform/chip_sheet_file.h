#pragma once

#include <QString>

#include "image/chip_sheet_loader.h"

class CMemorySurface;

// Loads a .bmp chip sheet into the surface, as the view and the palette both do. On refusal
// the surface is left as it was and the message box has been shown; returns whether it loaded.
bool LoadChipSheetInto(CMemorySurface& surface, const QString& path);

// The editor's message for a refused sheet: "読み込みに失敗しました", and for a name that is no
// file at all, a second line naming it and saying what it is.
QString ChipSheetFailureMessage(const QString& path, const ChipSheetResult& result);
