#include "platform/chip_sheet_file.h"

#include <QDir>
#include <QFile>
#include <utility>

#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/surface.h"

QString ChipSheetFailureMessage(const QString& path, const ChipSheetResult& result) {
    const QString failed = QStringLiteral("読み込みに失敗しました");
    const QString shown = QDir::toNativeSeparators(path);
    switch (result.refusal) {
        case ChipSheetRefusal::Folder:
            return failed + QStringLiteral("\n%1 はフォルダです。").arg(shown);
        case ChipSheetRefusal::NotRegularFile:
            return failed + QStringLiteral("\n%1 は通常のファイルではありません。").arg(shown);
        default:
            return failed;
    }
}

bool LoadChipSheetInto(CMemorySurface& surface, const QString& path) {
    if (MayNameAnotherFile(path)) {
        AfxMessageBox(QStringLiteral("読み込みに失敗しました\n%1\n%2")
                          .arg(QDir::toNativeSeparators(path), UndecodableNameReason()));
        return false;
    }
    ChipSheetResult sheet =
        LoadChipSheet(QFile::encodeName(path).toStdString(), ChipSheetFormats::Bmp);
    if (!sheet.ok()) {
        AfxMessageBox(ChipSheetFailureMessage(path, sheet));
        return false;
    }
    surface.Adopt(std::move(sheet.image));
    return true;
}
