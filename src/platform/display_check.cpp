#include "platform/display_check.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QtGlobal>

namespace {

// Qt's options that take the next argument as their value, and those that stand alone.
const QSet<QString>& ValueOptions() {
    static const QSet<QString> names = {"platform",
                                        "platformpluginpath",
                                        "platformtheme",
                                        "plugin",
                                        "qwindowgeometry",
                                        "geometry",
                                        "qwindowicon",
                                        "icon",
                                        "qwindowtitle",
                                        "title",
                                        "session",
                                        "display",
                                        "name",
                                        "style",
                                        "stylesheet",
                                        "visual"};
    return names;
}

const QSet<QString>& FlagOptions() {
    static const QSet<QString> names = {"reverse", "widgetcount", "nograb",
                                        "dograb",  "sync",        "testability"};
    return names;
}

// The option's name without its dashes (Qt takes one dash or two), or empty for a
// non-option.
QString OptionName(const QString& argument) {
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) return QString();
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

// The value of a Qt option given on the command line, or a null string.
QString QtOptionValue(const QStringList& arguments, const QString& name) {
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) break;
        if (OptionName(arguments[i]) == name) return arguments[i + 1];
    }
    return QString();
}

// Qt's Wayland backend falls back to the compositor's default socket.
bool WaylandAtHand() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath("wayland-0"));
}

}  // namespace

QStringList WithoutQtOptions(const QStringList& arguments) {
    QStringList kept = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            kept << arguments.mid(i);
            break;
        }
        const QString name = OptionName(argument).section(QLatin1Char('='), 0, 0);
        const bool joined = argument.contains(QLatin1Char('='));
        if (FlagOptions().contains(name) || name == QLatin1String("qmljsdebugger")) continue;
        if (ValueOptions().contains(name)) {
            if (!joined) ++i;  // -style NAME; -style=NAME carries its own
            continue;
        }
        kept << argument;
    }
    return kept;
}

QString MissingDisplay(const QStringList& arguments) {
    QString platform = QtOptionValue(arguments, QStringLiteral("platform"));
    if (platform.isNull()) platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    QString x11Name = QtOptionValue(arguments, QStringLiteral("display"));
    if (x11Name.isNull()) x11Name = qEnvironmentVariable("DISPLAY");

    // Only whether a display is named: a connection of our own to try it would, closing as the
    // server's only client, make the server reset under Qt's connection.
    const bool x11 = !x11Name.isEmpty();
    const QStringList names = platform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.isEmpty() && (x11 || WaylandAtHand())) return QString();
    for (const QString& entry : names) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QLatin1String("xcb")                ? x11
            : name.startsWith(QLatin1String("wayland")) ? WaylandAtHand()
                                                        : true)
            return QString();
    }
    const QString x11State = x11Name.isEmpty()
                                 ? QStringLiteral("DISPLAY is not set")
                                 : QStringLiteral("DISPLAY %1 is not used").arg(x11Name);
    const QString waylandState = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                     ? QStringLiteral("WAYLAND_DISPLAY is not set")
                                     : QStringLiteral("WAYLAND_DISPLAY %1 is not used")
                                           .arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
    return QStringLiteral("no display to open (%1, %2)").arg(x11State, waylandState);
}
