/*
 * Takes a .bmp sheet from path to surface in two steps. Reading shows nothing and records either
 * the image or why there is none; loading then shows that reason in a message box or hands the
 * image to the surface. One read can therefore serve several surfaces.
 */
#include "platform/chip_sheet_file.h"

#include <QFile>

#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/shown_name.h"
#include "platform/surface.h"

QString ChipSheetFailureMessage(const QString& path, const ChipSheetResult& result,
                                const CChipSheetTexts& texts) {
    const QString shown = ShownFileName(path);
    switch (result.refusal) {
        case ChipSheetRefusal::Folder:
            return texts.failed + texts.folder.arg(shown);
        case ChipSheetRefusal::NotRegularFile:
            return texts.failed + texts.notRegularFile.arg(shown);
        // The other refusals, such as WrongFormat or CutShort, get the failure line alone.
        default:
            return texts.failed;
    }
}

CChipSheetFile ReadChipSheetFile(const QString& path) {
    CChipSheetFile file;
    file.path = path;
    if (MayNameAnotherFile(path)) {
        file.undecodableName = true;
        return file;
    }
    file.sheet = LoadChipSheet(QFile::encodeName(path).toStdString(), ChipSheetFormats::Bmp);
    return file;
}

bool LoadChipSheetInto(CMemorySurface& surface, const CChipSheetFile& file,
                       const CChipSheetTexts& texts) {
    // Must come before ok(): a sheet that was not read keeps the refusal None, so it would pass as
    // accepted with a null image.
    if (file.undecodableName) {
        AfxMessageBox(QStringLiteral("%1\n%2\n%3")
                          .arg(texts.failed, ShownFileName(file.path), texts.undecodableName));
        return false;
    }
    if (!file.sheet.ok()) {
        AfxMessageBox(ChipSheetFailureMessage(file.path, file.sheet, texts));
        return false;
    }
    surface.Adopt(file.sheet.image);
    return true;
}

bool LoadChipSheetInto(CMemorySurface& surface, const QString& path, const CChipSheetTexts& texts) {
    return LoadChipSheetInto(surface, ReadChipSheetFile(path), texts);
}
