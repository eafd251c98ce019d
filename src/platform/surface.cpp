/*
 * Owns a 32-bit image and lends its pixels to the renderer as raw buffers. m_prepared tracks how
 * much of the image holds defined pixels: all of it after Create or Adopt, none after
 * CreateBlackLazily until PrepareArea extends it.
 */
#include "platform/surface.h"

#include <utility>

#include "core/view/map_renderer.h"
#include "image/image_pixels.h"

void CMemorySurface::Create(int width, int height) {
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_image.fill(Qt::black);
    m_prepared = m_image.size();
}

void CMemorySurface::CreateBlackLazily(int width, int height) {
    m_image = QImage(width, height, QImage::Format_RGB32);
    m_prepared = QSize(0, 0);
}

void CMemorySurface::PrepareArea(const QSize& extent) {
    // Cut to the image and never shrinking: with 100x50 prepared, asking for 80x70 gives 100x70,
    // and only rows 50 to 69 are filled.
    const QSize wanted = extent.boundedTo(m_image.size()).expandedTo(m_prepared);
    if (m_image.isNull() || wanted == m_prepared) return;
    PixelBuffer pixels = Buffer();
    // Right of the prepared part, then below it across the whole new width.
    FillBlack(pixels, PixelRect{m_prepared.width(), 0, wanted.width(), m_prepared.height()});
    FillBlack(pixels, PixelRect{0, m_prepared.height(), wanted.width(), wanted.height()});
    m_prepared = wanted;
}

void CMemorySurface::Adopt(QImage image) {
    m_image = std::move(image);
    m_prepared = m_image.size();
}

PixelBuffer CMemorySurface::Buffer() {
    if (m_image.isNull()) return PixelBuffer();
    PixelBuffer buffer;
    buffer.bits = reinterpret_cast<uint32_t*>(m_image.bits());
    buffer.width = m_image.width();
    buffer.height = m_image.height();
    // The stride counts pixels, not bytes, hence the division by 4.
    buffer.stride = int32_t(m_image.bytesPerLine() / 4);
    return buffer;
}

PixelBuffer CMemorySurface::SheetPixels() const { return SheetPixelsOf(m_image); }
