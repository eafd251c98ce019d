// The editor as the start-up benchmark times it: the same start-up as `tessellor`, which then
// quits once the main frame, the map view in it, has first been painted.
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include "first_frame.h"
#include "gui/app/tessellor_main.h"
#include "gui/view/tessellor_view.h"

namespace {

enum class Step { Started, Shown };

// Start-up may show the first frame in a loop of its own before the message loop runs; an exit
// asked for from there would only end that loop. So the program quits from the message loop,
// once start-up is over and the frame has been shown, in whichever order the two come. exit()
// rather than quit(), which would ask the windows to close and so raise the exit question.
void QuitOnceStartedAndShown(Step step) {
    static bool started = false;
    static bool shown = false;
    (step == Step::Started ? started : shown) = true;
    if (started && shown)
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// Watches every event from the application's start: once the view has been painted, the
// first event for another window (the palette) or a widget in it comes after the frame's paint
// has been flushed to the screen, however the start-up orders the two windows.
class CFirstFrameWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!m_frame) {
            if (widget && event->type() == QEvent::Paint && IsTheViewsViewport(widget))
                m_frame = widget->window();
            return false;
        }
        auto* window = qobject_cast<QWindow*>(watched);
        if (widget ? widget->window() != m_frame : window && window != m_frame->windowHandle()) {
            PrintFirstFrameTime();
            QuitOnceStartedAndShown(Step::Shown);
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    static bool IsTheViewsViewport(const QWidget* widget) {
        const auto* view = qobject_cast<const CTessellorView*>(widget->parentWidget());
        return view && view->viewport() == widget;
    }

    QWidget* m_frame = nullptr;
};

void WatchForTheFirstFrame() { qApp->installEventFilter(new CFirstFrameWatch(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstFrame)

int main(int argc, char** argv) {
    return TessellorMain(argc, argv, TESSELLOR_VERSION,
                         [](CTessellorApp&) { QuitOnceStartedAndShown(Step::Started); });
}
