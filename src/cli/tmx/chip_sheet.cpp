#include "cli/tmx/chip_sheet.h"

#include <QImageReader>
#include <QString>

#include "core/doc/chip_index.h"

uint32_t ChipSheet::PerRow() const { return ChipsPerRow(imageWidth, chipWidth); }
uint32_t ChipSheet::Rows() const { return chipHeight == 0 ? 0 : imageHeight / chipHeight; }

static bool ParseDimension(const std::string& text, uint32_t& out) {
    if (text.empty() || text.size() > 5) return false;
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + uint32_t(c - '0');
    }
    if (value == 0 || value > 65535) return false;
    out = value;
    return true;
}

bool ParseChipSize(const std::string& text, uint32_t& width, uint32_t& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseDimension(text.substr(0, x), width) && ParseDimension(text.substr(x + 1), height);
}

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
