#pragma once

#include <QString>

#include "image/chip_sheet_loader.h"

class CMemorySurface;

// The texts of a refused sheet's message, from the program's resources: the first line, the
// second line ("%1" the sheet's name) for a folder and for a name that is no regular file, and
// the reason a name that may stand for another file is refused.
struct CChipSheetTexts {
    QString failed;
    QString folder;
    QString notRegularFile;
    QString undecodableName;
};

// A chip sheet read and decoded once, which the view and the palette then each take: their
// surfaces share its pixels (QImage copies nothing until written, and neither writes a sheet).
struct CChipSheetFile {
    QString path;
    ChipSheetResult sheet;
    bool undecodableName = false;  // not read: the name may stand for another file
};

// Reads and decodes a .bmp chip sheet.
CChipSheetFile ReadChipSheetFile(const QString& path);

// Puts the read sheet into the surface, as the view and the palette both do. On refusal the
// surface is left as it was and the window's message box has been shown; returns whether it
// loaded.
bool LoadChipSheetInto(CMemorySurface& surface, const CChipSheetFile& file,
                       const CChipSheetTexts& texts);

// Reads the sheet and puts it into the surface.
bool LoadChipSheetInto(CMemorySurface& surface, const QString& path, const CChipSheetTexts& texts);

// The editor's message for a refused sheet: the failure line, and for a name that is no file at
// all, a second line naming it and saying what it is.
QString ChipSheetFailureMessage(const QString& path, const ChipSheetResult& result,
                                const CChipSheetTexts& texts);
