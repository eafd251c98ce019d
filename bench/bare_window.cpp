// The baseline of the start-up benchmark: a Qt program that shows one empty window and quits
// after its first paint.
#include <QApplication>
#include <QMetaObject>
#include <QWidget>

namespace {

class CBareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CBareWindow window;
    window.resize(640, 480);
    window.show();
    return app.exec();
}
