#pragma once
// Clicks sent the way the window system sends them, with timestamps of our own, so Qt makes a
// double click of two quick ones as it does for a user (QTest spaces its clicks apart).

#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QWindow>

inline void WindowPress(QWindow* window, QPoint pos, Qt::MouseButton button, int timestamp) {
    qt_handleMouseEvent(window, pos, window->mapToGlobal(QPointF(pos)), button, button,
                        QEvent::MouseButtonPress, Qt::NoModifier, timestamp);
}

inline void WindowRelease(QWindow* window, QPoint pos, Qt::MouseButton button, int timestamp) {
    qt_handleMouseEvent(window, pos, window->mapToGlobal(QPointF(pos)), Qt::NoButton, button,
                        QEvent::MouseButtonRelease, Qt::NoModifier, timestamp);
}

// Two clicks 20 ms apart at window points a and b, well within Qt's double-click time.
inline void QuickClicks(QWindow* window, QPoint a, QPoint b,
                        Qt::MouseButton button = Qt::LeftButton) {
    int t = QTest::lastMouseTimestamp + 1000;
    WindowPress(window, a, button, t);
    WindowRelease(window, a, button, t + 10);
    WindowPress(window, b, button, t + 20);
    WindowRelease(window, b, button, t + 30);
    // Later QTest clicks must not pair with these.
    QTest::lastMouseTimestamp = t + 30 + 1000;
    QCoreApplication::processEvents();
}
