#pragma once

#include <QPoint>
#include <QPointF>
#include <cmath>

// The pixel that contains a pointer position. On a scaled screen the position falls between
// whole pixels, and rounding it would hand the last screen pixels of a cell to the next one.
inline QPoint PixelUnder(const QPointF& position) {
    return QPoint(int(std::floor(position.x())), int(std::floor(position.y())));
}
