#include "cli/tmx/chip_sheet.h"

#include <QImageReader>
#include <QString>

#include "core/doc/chip_index.h"

uint32_t ChipSheet::PerRow() const { return ChipsPerRow(imageWidth, chipWidth); }
uint32_t ChipSheet::Rows() const { return chipHeight == 0 ? 0 : imageHeight / chipHeight; }

bool ReadChipSheetSize(const std::string& path, ChipSheet& sheet, std::string& error) {
    QImageReader reader(QString::fromStdString(path), "bmp");
    reader.setAutoDetectImageFormat(false);  // the editor loads BMP files only
    QSize size = reader.size();
    if (!size.isValid()) {
        // Some headers give no size without decoding; decode once as a last resort.
        const QImage image = reader.read();
        if (image.isNull()) {
            error = "cannot read the chip bitmap: " + reader.errorString().toStdString();
            return false;
        }
        size = image.size();
    }
    sheet.imageWidth = uint32_t(size.width());
    sheet.imageHeight = uint32_t(size.height());
    return true;
}
