#pragma once

#include <QBrush>
#include <QPainter>
#include <QRect>
#include <QRegion>

// A frame one pixel wide along the inside of `rect` (the painter's logical pixels), drawn in
// whole device pixels so that it looks the same on every edge at any screen scale: each edge
// is one logical pixel rounded to device pixels thick, it lies on the device pixels that show
// the rectangle's own outermost pixels, and a pattern brush's pattern lies on device pixels
// from the painter's origin, as a window brush's does. At scale 1 this is a plain fillRect of
// each edge.
void DrawWindowFrame(QPainter& painter, const QRect& rect, const QBrush& brush);

// The logical pixels DrawWindowFrame may touch for `rect` at that device pixel ratio, for a
// repaint that must take the whole frame in.
QRegion WindowFrameArea(const QRect& rect, qreal devicePixelRatio);
