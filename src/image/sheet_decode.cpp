#include "image/sheet_decode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstdlib>
#include <cstring>

#include "image/bmp_bit_fields.h"
#include "image/chip_sheet_loader.h"
#include "image/png_decode.h"

namespace {

constexpr int DECODE_LIMIT_MB = int(MAX_CHIP_SHEET_PIXELS * 4 / (1 << 20));

// Qt's reader checks its allocations against a process-wide limit; it is raised to ours for
// this one decode and put back after.
bool ReadWithLimit(QImageReader& reader, QImage& image) {
    const int oldLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(DECODE_LIMIT_MB);
    const bool read = reader.read(&image);
    QImageReader::setAllocationLimit(oldLimit);
    return read;
}

// Reads into an image set to `fill` throughout; Qt's readers decode into the image they are
// given when its size and format are those of the file.
QImage ReadFilled(QImageReader& reader, uint8_t fill) {
    QImage image;
    // A top-down BMP declares a negative height.
    const QSize declared(reader.size().width(), std::abs(reader.size().height()));
    if (!declared.isEmpty() && reader.imageFormat() != QImage::Format_Invalid) {
        image = QImage(declared, reader.imageFormat());
        if (!image.isNull()) std::memset(image.bits(), fill, size_t(image.sizeInBytes()));
    }
    if (!ReadWithLimit(reader, image)) return QImage();
    return image;
}

}  // namespace

QImage DecodeBmp(QIODevice& device, const SheetLayout& layout, uint8_t fill, std::string& error) {
    // Qt's reader scales a mask by 256 / (its largest value + 1), which is 0 past 8 bits.
    if (layout.bitFields) {
        QImage image = DecodeBitFields(device, layout, fill);
        if (image.isNull())
            error = ReadableColourMasks(layout.masks, layout.bitCount)
                        ? "out of memory"
                        : "its colour masks overlap, have gaps, are empty or take more than 16 "
                          "bits";
        return image;
    }
    QImageReader reader(&device, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    const QImage image = ReadFilled(reader, fill);
    if (image.isNull()) error = reader.errorString().toStdString();
    return image;
}

QImage DecodeSheetImage(const uint8_t* data, size_t size, SheetFormat format, uint8_t fill,
                        std::string& error) {
    if (format == SheetFormat::Png) return DecodePng(data, size, error);
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return DecodeBmp(buffer, ReadSheetLayout(data, size), fill, error);
}
