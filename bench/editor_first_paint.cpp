// The editor as the start-up benchmark times it: the same start-up as `tessellor`, which then
// quits right after the map view's first paint.
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "first_frame.h"
#include "gui/app/tessellor_app.h"
#include "gui/app/tessellor_main.h"
#include "gui/view/tessellor_view.h"

namespace {

class CFirstPaintExit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QuitAfterThisPaint();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    return TessellorMain(argc, argv, TESSELLOR_VERSION, [](CTessellorApp& app) {
        // Start-up only shows the windows; their first paint comes from the message loop.
        if (CTessellorView* view = app.GetActiveView())
            view->viewport()->installEventFilter(new CFirstPaintExit(view->viewport()));
    });
}
