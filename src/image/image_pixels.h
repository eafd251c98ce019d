#pragma once

#include <QImage>

#include "core/view/pixel_buffer.h"

// A Format_RGB32 image's pixels as the core renderer sees them; the image must outlive the
// buffer. A null image gives a null buffer.
inline PixelBuffer PixelsOf(QImage& image) {
    if (image.isNull()) return PixelBuffer{};
    return PixelBuffer{reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                       int32_t(image.bytesPerLine() / 4)};
}
