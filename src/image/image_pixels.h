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

// The same pixels to read only, as a chip sheet: they carry the image's cache key, which Qt
// changes whenever the image is written to, so the renderer may keep what it works out from
// them. Nothing may write through this buffer.
inline PixelBuffer SheetPixelsOf(const QImage& image) {
    if (image.isNull()) return PixelBuffer{};
    // The buffer type has no read-only form; the renderer only reads a chip sheet.
    auto* bits = reinterpret_cast<uint32_t*>(const_cast<uchar*>(image.constBits()));
    return PixelBuffer{bits, image.width(), image.height(), int32_t(image.bytesPerLine() / 4),
                       uint64_t(image.cacheKey())};
}
