#pragma once

#include <QImage>
#include <QString>

#include "core/view/pixel_buffer.h"

// A memory surface: a 32-bit QImage whose pixels the core renderer draws into and reads from.
class CMemorySurface {
public:
    // A black surface of that size.
    void Create(int width, int height);
    // Decodes a .bmp file at its own size; false (surface unchanged) when it cannot be read
    // or is too large to decode.
    bool LoadBitmapFile(const QString& path);
    void Release() { m_image = QImage(); }

    bool IsNull() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

    // The pixels for the core renderer; a null buffer while the surface is empty.
    PixelBuffer Buffer();

private:
    QImage m_image;  // Format_RGB32
};
