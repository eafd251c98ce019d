#include "gui/app/first_paint_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace {

class FirstPaintExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Queued, so this paint still reaches the screen. exit() rather than quit(), which
            // would ask the windows to close and so raise the exit question.
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void ExitAfterFirstPaintIfAsked(QWidget* widget) {
    if (qgetenv("TESSELLOR_EXIT_AFTER_FIRST_PAINT") != "1" || !widget) return;
    widget->installEventFilter(new FirstPaintExit(widget));
}
