/*
 * Brings a visible window's painting up to date before returning. An unexposed window first runs a
 * nested event loop, which ends on exposure or timeout; then any update request still queued is
 * delivered.
 */
#include "platform/update_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int EXPOSE_WAIT_MS = 1000;

// Ends the loop once the window's expose event has been handled.
class CExposeWatch : public QObject {
public:
    CExposeWatch(QWindow* window, QEventLoop& loop) : m_loop(loop) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            m_loop.exit();
        // Returning false lets the window handle the expose event itself, which is what paints it.
        return false;
    }

private:
    QEventLoop& m_loop;
};

void WaitUntilExposed(QWindow* window) {
    QEventLoop loop;
    const CExposeWatch watch(window, loop);
    // With the loop as its context, the timer is dropped once the loop is gone.
    QTimer::singleShot(EXPOSE_WAIT_MS, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

void UpdateWindow(QWidget* widget) {
    QWidget* window = widget->window();
    QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle) return;
    if (!handle->isExposed()) WaitUntilExposed(handle);
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}
