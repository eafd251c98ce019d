#include "platform/surface.h"

#include <QImageReader>
#include <utility>

#include "core/view/map_renderer.h"
#include "platform/bitmap_check.h"

namespace {

// Larger sides than this are refused before decoding: such a chip sheet is no use, and the
// decoder would allocate for whatever size a header claims.
constexpr int MAX_BITMAP_SIDE = 16384;
constexpr int MAX_DECODE_MB = 256;  // an 8192 x 8192 sheet at 32 bits

}  // namespace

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
    const QSize wanted = extent.boundedTo(m_image.size()).expandedTo(m_prepared);
    if (m_image.isNull() || wanted == m_prepared) return;
    PixelBuffer pixels = Buffer();
    // Right of the prepared part, then below it across the whole new width.
    FillBlack(pixels, PixelRect{m_prepared.width(), 0, wanted.width(), m_prepared.height()});
    FillBlack(pixels, PixelRect{0, m_prepared.height(), wanted.width(), wanted.height()});
    m_prepared = wanted;
}

bool CMemorySurface::LoadBitmapFile(const QString& path) {
    QImageReader reader(path, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.width() > MAX_BITMAP_SIDE ||
        declared.height() > MAX_BITMAP_SIDE)
        return false;
    if (!BitmapHoldsItsPixels(path)) return false;
    const int oldLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(MAX_DECODE_MB);
    QImage decoded = reader.read();
    QImageReader::setAllocationLimit(oldLimit);
    if (decoded.isNull() || decoded.size() != declared) return false;
    QImage converted = decoded.convertToFormat(QImage::Format_RGB32);
    if (converted.isNull()) return false;
    m_image = std::move(converted);
    m_prepared = m_image.size();
    return true;
}

PixelBuffer CMemorySurface::Buffer() {
    if (m_image.isNull()) return PixelBuffer();
    PixelBuffer buffer;
    buffer.bits = reinterpret_cast<uint32_t*>(m_image.bits());
    buffer.width = m_image.width();
    buffer.height = m_image.height();
    buffer.stride = int32_t(m_image.bytesPerLine() / 4);
    return buffer;
}
