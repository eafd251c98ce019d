/*
 * Decodes a chip image file and exposes its pixels as a buffer that points into the QImage without
 * copying.
 */
#include "cli/chip_pixels.h"

#include <QImageReader>
#include <QString>

QImage LoadChipPixels(const std::string& path, std::string& error) {
    QImageReader reader(QString::fromStdString(path));
    QImage image = reader.read();
    if (image.isNull()) {
        error = "cannot decode the chip bitmap: " + reader.errorString().toStdString();
        return QImage();
    }
    // PixelsOf relies on this format: four bytes a pixel, readable as uint32_t.
    return image.convertToFormat(QImage::Format_RGB32);
}

PixelBuffer PixelsOf(QImage& image) {
    if (image.isNull()) return PixelBuffer{};
    // The last field is the row stride in pixels, not bytes. bits() detaches a shared image first,
    // so the pointer belongs to this very QImage.
    return PixelBuffer{reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                       int32_t(image.bytesPerLine() / 4)};
}
