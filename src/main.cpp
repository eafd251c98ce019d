#include <QApplication>

#include "gui/app/tessellor_app.h"

int main(int argc, char** argv) {
    // The menus belong in the main frame, as on every desktop; this also spares start-up the
    // session-bus query for a global menu bar.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication qapp(argc, argv);
    CTessellorApp app;
    if (!app.InitInstance(qapp.arguments().mid(1))) return 1;
    return qapp.exec();
}
