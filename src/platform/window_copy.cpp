#include "platform/window_copy.h"

#include <QPaintEngine>
#include <QTransform>
#include <cmath>

#include "core/view/stream_copy.h"

namespace {

bool IsOpaque32(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The image the painter really writes to, when a plain pixel copy into it is what drawImage
// would do; null otherwise.
QImage* DirectTarget(QPainter& painter, const QImage& surface) {
    QPaintEngine* engine = painter.paintEngine();
    // An opaque surface drawn over or in place of the window is the same plain copy.
    const QPainter::CompositionMode mode = painter.compositionMode();
    const bool plain =
        mode == QPainter::CompositionMode_SourceOver || mode == QPainter::CompositionMode_Source;
    if (!engine || engine->type() != QPaintEngine::Raster || !plain || painter.hasClipping() ||
        painter.opacity() != 1.0 || surface.format() != QImage::Format_RGB32 ||
        surface.devicePixelRatio() != 1.0)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* target = static_cast<QImage*>(device);
    // A shared image would be copied by bits(), away from the painter.
    if (!IsOpaque32(target->format()) || target->devicePixelRatio() != 1.0 || !target->isDetached())
        return nullptr;
    // Without a system clip the painter alone knows where this paint may draw.
    if (engine->systemClip().isEmpty()) return nullptr;
    return target;
}

}  // namespace

CWindowPixels::CWindowPixels(QPainter& painter, const QImage& surface) {
    QImage* target = DirectTarget(painter, surface);
    if (!target) return;
    // A window painter is moved to the widget's place in its window's image; a scale or a
    // turn (a high-density screen) is left to QPainter.
    const QTransform transform = painter.deviceTransform();
    const qreal dx = transform.dx();
    const qreal dy = transform.dy();
    if (transform.type() > QTransform::TxTranslate || dx != std::floor(dx) || dy != std::floor(dy))
        return;
    m_target = target;
    m_offset = QPoint(int(dx), int(dy));
    m_allowed = painter.paintEngine()->systemClip() & target->rect();
    // bits() now, on this thread: with the painter active it neither copies nor moves.
    m_target->bits();
}

void CWindowPixels::Copy(const QImage& surface, const QRect& rect) const {
    const QRect source = rect & surface.rect();
    if (source.isEmpty()) return;
    const qsizetype targetStride = m_target->bytesPerLine() / 4;
    const qsizetype surfaceStride = surface.bytesPerLine() / 4;
    // constBits() on both: bits() could detach, and this runs off the painter's thread.
    auto* targetBits =
        const_cast<uint32_t*>(reinterpret_cast<const uint32_t*>(m_target->constBits()));
    const auto* surfaceBits = reinterpret_cast<const uint32_t*>(surface.constBits());
    for (const QRect& part : m_allowed) {
        const QRect to = source.translated(m_offset) & part;
        if (to.isEmpty()) continue;
        const QPoint from = to.topLeft() - m_offset;
        StreamPixelRows(targetBits + to.top() * targetStride + to.left(), targetStride,
                        surfaceBits + from.y() * surfaceStride + from.x(), surfaceStride,
                        to.width(), to.height());
    }
}

void CopyToWindow(QPainter& painter, const QImage& surface, const QRect& rect) {
    const CWindowPixels window(painter, surface);
    const QRect source = rect & surface.rect();
    if (window.IsWritable()) {
        window.Copy(surface, source);
    } else if (!source.isEmpty()) {
        painter.drawImage(source.topLeft(), surface, source);
    }
}
