#include "platform/chip_sheet_file.h"

#include <QFile>
#include <utility>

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
        default:
            return texts.failed;
    }
}

bool LoadChipSheetInto(CMemorySurface& surface, const QString& path, const CChipSheetTexts& texts) {
    if (MayNameAnotherFile(path)) {
        AfxMessageBox(QStringLiteral("%1\n%2\n%3")
                          .arg(texts.failed, ShownFileName(path), texts.undecodableName));
        return false;
    }
    ChipSheetResult sheet =
        LoadChipSheet(QFile::encodeName(path).toStdString(), ChipSheetFormats::Bmp);
    if (!sheet.ok()) {
        AfxMessageBox(ChipSheetFailureMessage(path, sheet, texts));
        return false;
    }
    surface.Adopt(std::move(sheet.image));
    return true;
}
