#include "platform/stored_settings.h"

#include <QProcess>
#include <QSettings>

void KeepNoStoredSettings() {
    // Below the null device no folder can exist: a settings file there is never found and
    // cannot be made, so Qt reads nothing and its writes fail quietly. (Where the native format
    // is a registry rather than a file, this does not reach it.)
    const QString nowhere = QProcess::nullDevice();
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, nowhere);
}
