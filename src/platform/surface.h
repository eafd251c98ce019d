#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "core/view/pixel_buffer.h"

// A memory surface: a 32-bit QImage whose pixels the core renderer draws into and reads from.
class CMemorySurface {
public:
    // A black surface of that size.
    void Create(int width, int height);
    // A surface of that size that turns black part by part, as PrepareArea first reaches each
    // part: a screen-sized surface then writes no memory that a small window never shows.
    void CreateBlackLazily(int width, int height);
    // Makes black whatever part of the area from (0, 0) of that size has not been made black
    // before; what was drawn in the part already made black stays.
    void PrepareArea(const QSize& extent);
    // Takes a decoded chip sheet as its pixels.
    void Adopt(QImage image);
    void Release() {
        m_image = QImage();
        m_prepared = QSize();
    }

    bool IsNull() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

    // The pixels for the core renderer; a null buffer while the surface is empty.
    PixelBuffer Buffer();
    // The same pixels to read only, as a chip sheet whose derived data the renderer may keep
    // until the surface is next written to.
    PixelBuffer SheetPixels() const;

private:
    QImage m_image;    // Format_RGB32
    QSize m_prepared;  // the part from (0, 0) that holds pixels; beyond it, unwritten memory
};
