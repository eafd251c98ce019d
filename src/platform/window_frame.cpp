#include "platform/window_frame.h"

#include <QImage>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// The first device pixel that shows logical pixel v when QPainter draws an image scaled by s:
// a device pixel shows the logical pixel under its centre, the left one on a tie.
int DeviceEdge(int v, qreal s) { return int(std::floor(v * s - 0.5)) + 1; }

int Thickness(qreal s) { return std::max(1, qRound(s)); }

// Far beyond any screen, and small enough to scale without overflow; an edge cut off here is
// off the window anyway.
constexpr int REACH = 1 << 22;
const QRect REACHABLE(-REACH, -REACH, 2 * REACH, 2 * REACH);

// The brush with its pattern as device pixels: Qt scales a pattern with the painter, and
// unevenly for thin fills, so the pattern is drawn once at scale 1 and used as a texture.
QBrush DeviceBrush(const QBrush& brush) {
    if (brush.style() == Qt::SolidPattern || brush.style() == Qt::NoBrush) return brush;
    QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setBrushOrigin(0, 0);
    painter.fillRect(tile.rect(), brush);
    painter.end();
    return QBrush(tile);
}

}  // namespace

void DrawWindowFrame(QPainter& painter, const QRect& whole, const QBrush& brush) {
    const QRect rect = whole & REACHABLE;
    if (rect.isEmpty()) return;
    const qreal s = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int k = Thickness(s);
    const int l = DeviceEdge(rect.left(), s), t = DeviceEdge(rect.top(), s);
    const int r = DeviceEdge(rect.left() + rect.width(), s);
    const int b = DeviceEdge(rect.top() + rect.height(), s);
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / s, 1 / s), true);
    painter.setBrushOrigin(0, 0);
    const QBrush device = DeviceBrush(brush);
    const int w = r - l, h = b - t;
    painter.fillRect(QRect(l, t, w, std::min(k, h)), device);
    painter.fillRect(QRect(l, std::max(t, b - k), w, std::min(k, h)), device);
    painter.fillRect(QRect(l, t, std::min(k, w), h), device);
    painter.fillRect(QRect(std::max(l, r - k), t, std::min(k, w), h), device);
    painter.restore();
}

QRegion WindowFrameArea(const QRect& whole, qreal s) {
    const QRect rect = whole & REACHABLE;
    if (rect.isEmpty()) return QRegion();
    const int k = Thickness(s);
    // At a fractional scale an edge may start half a device pixel before its logical pixel.
    const bool integral = s == std::floor(s);
    const int m = int(std::ceil((k + (integral ? 0.0 : 0.5)) / s));
    return QRegion(rect) - QRegion(rect.adjusted(m, m, -m, -m));
}
