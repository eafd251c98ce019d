/*
 * Recovers the exact pixel under the pointer from events whose position was already rounded. An
 * application-wide filter records each mouse event as it reaches a QWindow, and PixelUnder later
 * matches that record to the widget's event.
 */
#include "platform/pointer_pixel.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// The last mouse event that a window got from the platform, at its exact screen position.
struct CExactPointer {
    QPointF globalPosition;
    quint64 timestamp = 0;
};
CExactPointer g_exact;

class CExactPointerWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
                // The application filter sees the same mouse event again on its way to widgets;
                // only the window's copy is recorded, so a rounded one can't overwrite it.
                if (qobject_cast<QWindow*>(target)) {
                    const auto* mouse = static_cast<const QMouseEvent*>(event);
                    g_exact = {mouse->globalPosition(), mouse->timestamp()};
                }
                break;
            default:
                break;
        }
        return false;
    }
};

}  // namespace

void WatchExactPointer() {
    static QPointer<CExactPointerWatch> watch;
    if (watch || !QCoreApplication::instance()) return;
    watch = new CExactPointerWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

QPoint PixelUnder(const QWidget* widget, const QMouseEvent* event) {
    const QPointF given = event->position();
    if (g_exact.timestamp == event->timestamp()) {
        const QPointF exact = widget->mapFromGlobal(g_exact.globalPosition);
        const QPointF off = exact - given;
        // Given x = 11 and exact x = 10.6, the difference is -0.4, so the exact value wins and
        // floors to 10, not 11.
        if (std::abs(off.x()) <= 0.5 && std::abs(off.y()) <= 0.5) return PixelUnder(exact);
    }
    return PixelUnder(given);
}
