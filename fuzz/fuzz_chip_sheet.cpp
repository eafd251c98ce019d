// needs-qt: feeds arbitrary bytes to the chip sheet loader, which must answer with a whole
// image within the limits or a reason, and never hand on pixels the bytes did not hold.
#include <cstdint>
#include <cstdlib>

#include "image/chip_sheet_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (ChipSheetFormats formats : {ChipSheetFormats::Bmp, ChipSheetFormats::BmpOrPng}) {
        const ChipSheetResult sheet = DecodeChipSheet(data, size, formats);
        if (!sheet.ok()) {
            if (!sheet.image.isNull()) std::abort();
            continue;
        }
        const QImage& image = sheet.image;
        if (image.format() != QImage::Format_RGB32 || image.width() != sheet.width ||
            image.height() != sheet.height || image.width() > MAX_CHIP_SHEET_SIDE ||
            image.height() > MAX_CHIP_SHEET_SIDE ||
            int64_t(image.width()) * image.height() > MAX_CHIP_SHEET_PIXELS)
            std::abort();
    }
    return 0;
}
