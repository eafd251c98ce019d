// needs-qt: feeds arbitrary bytes to the chip sheet loader, which must answer with a whole
// image within the limits or a reason, and never hand on pixels the bytes did not hold.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "image/chip_sheet_loader.h"
#include "image/sheet_decode.h"
#include "image/sheet_layout.h"

namespace {

// More than any header and colour table, so a decoder that starts its pixels too early and
// runs past the file's end reads only these bytes.
constexpr int TAIL = 4096;

bool Indexed(const QImage& image) {
    return image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
           image.format() == QImage::Format_MonoLSB;
}

bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (Indexed(a) ? a.pixelIndex(x, y) != b.pixelIndex(x, y)
                           : a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

QImage Decode(const QByteArray& bytes, SheetFormat format, uint8_t fill) {
    std::string error;
    return DecodeSheetImage(reinterpret_cast<const uint8_t*>(bytes.constData()),
                            size_t(bytes.size()), format, fill, error);
}

// Every pixel of an accepted sheet comes from its bytes: none is left as the buffer was
// before the decode (run-length codes may skip pixels, which then take colour 0 on purpose),
// and none changes with bytes after the file's end.
void CheckPixelsComeFromTheFile(const uint8_t* data, size_t size, ChipSheetFormats formats) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const SheetLayout layout = ReadSheetLayout(data, size);
    if (!layout.runLength &&
        !SamePixels(Decode(bytes, layout.format, 0x00), Decode(bytes, layout.format, 0xFF)))
        std::abort();
    QImage tails[2];
    for (int i = 0; i < 2; ++i) {
        const QByteArray longer = bytes + QByteArray(TAIL, i ? '\xFF' : '\0');
        const ChipSheetResult sheet = DecodeChipSheet(
            reinterpret_cast<const uint8_t*>(longer.constData()), size_t(longer.size()), formats);
        if (!sheet.ok()) std::abort();
        tails[i] = Decode(longer, layout.format, 0x00);
    }
    if (!SamePixels(tails[0], tails[1])) std::abort();
}

}  // namespace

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
        CheckPixelsComeFromTheFile(data, size, formats);
    }
    return 0;
}
