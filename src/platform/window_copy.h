#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

// Where a window painter puts its pixels, when a plain copy of a 32-bit opaque surface can be
// written there directly: the window's own image, the widget's place in it and the part this
// paint may change. Surface pixel (0, 0) is the widget's top-left pixel.
class CWindowPixels {
public:
    // Writable directly only when the painter draws unscaled into a 32-bit image.
    CWindowPixels(QPainter& painter, const QImage& surface);

    bool IsWritable() const { return m_target != nullptr; }
    // Copies the part `rect` of the surface (widget pixels), cut to what the paint may
    // change, past the cache. Needs IsWritable(); calls for rows that do not meet may run on
    // several threads at once.
    void Copy(const QImage& surface, const QRect& rect) const;

private:
    QImage* m_target = nullptr;
    QPoint m_offset;    // the widget's (0, 0) in m_target
    QRegion m_allowed;  // in m_target's pixels
};

// A plain copy of the part `rect` of a 32-bit opaque surface onto a window painter, at the same
// position, clipped to what the window repaints: written directly where CWindowPixels can,
// otherwise drawn by QPainter.
void CopyToWindow(QPainter& painter, const QImage& surface, const QRect& rect);
