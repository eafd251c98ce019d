#pragma once

#include <QPoint>
#include <QPointF>
#include <cmath>

class QMouseEvent;
class QWidget;

// The pixel that contains a pointer position. On a scaled screen the position falls between
// whole pixels, and rounding it would hand the last screen pixels of a cell to the next one.
inline QPoint PixelUnder(const QPointF& position) {
    return QPoint(int(std::floor(position.x())), int(std::floor(position.y())));
}

// The same for a mouse event on `widget`. Qt Widgets rounds the position it hands a widget to
// whole pixels; the window got the exact one, which is taken when it is this event's (the same
// time, within the rounding). An event made for the widget alone is taken as it is.
QPoint PixelUnder(const QWidget* widget, const QMouseEvent* event);

// Starts keeping the exact position of each mouse event that reaches a window, for the
// PixelUnder above; once per application, before the first window is shown.
void WatchExactPointer();
