// The baseline of the start-up benchmark: a Qt program that shows one empty window and quits
// after its first paint.
#include <QApplication>
#include <QWidget>

#include "first_frame.h"

namespace {

class CBareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QuitAfterThisPaint(); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CBareWindow window;
    window.resize(640, 480);
    window.show();
    return app.exec();
}
