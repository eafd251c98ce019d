#include <QApplication>

#include "gui/app/tessellor_app.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    CTessellorApp app;
    if (!app.InitInstance(qapp.arguments().mid(1))) return 1;
    return qapp.exec();
}
