#include "gui/app/tessellor_main.h"

#include <QApplication>
#include <cstdio>

#include "gui/app/recovery.h"
#include "gui/app/tessellor_app.h"
#include "platform/command_line.h"
#include "platform/display_check.h"
#include "platform/fonts.h"

namespace {

QStringList RawArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Prints what --help, --version or a refused command line ask for; the exit status, or -1
// when the editor is to start.
int Answer(const CCommandLineInfo& info, const char* version) {
    switch (info.m_action) {
        case CCommandLineInfo::Action::Help:
            std::fputs(CommandLineHelp().toLocal8Bit().constData(), stdout);
            return 0;
        case CCommandLineInfo::Action::Version:
            std::printf("tessellor %s\n", version);
            return 0;
        case CCommandLineInfo::Action::Error:
            std::fprintf(stderr, "tessellor: %s\nusage: tessellor [options] [MAP]\n",
                         info.m_error.toLocal8Bit().constData());
            return 2;
        case CCommandLineInfo::Action::Run:
            break;
    }
    return -1;
}

}  // namespace

int TessellorMain(int argc, char** argv, const char* version,
                  const std::function<void(CTessellorApp&)>& started) {
    // --help and --version need no display, so they are answered before Qt connects to one;
    // anything else waits until Qt has taken out its own options, such as -platform.
    const QStringList raw = RawArguments(argc, argv);
    const CCommandLineInfo early = ParseCommandLineBeforeQt(argc, argv);
    if (early.m_action == CCommandLineInfo::Action::Help ||
        early.m_action == CCommandLineInfo::Action::Version)
        return Answer(early, version);
    // Qt aborts without a display; a wrong command line is still told as such first.
    if (const QString missing = MissingDisplay(raw); !missing.isEmpty()) {
        if (early.m_action == CCommandLineInfo::Action::Error) return Answer(early, version);
        std::fprintf(stderr, "tessellor: %s\n", missing.toLocal8Bit().constData());
        return 1;
    }

    // The menus belong in the main frame, as on every desktop; this also spares start-up the
    // session-bus query for a global menu bar.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication qapp(argc, argv);
    // The desktop entry's id, by which docks and compositors find the entry, its icon and its
    // name: Wayland's app id, and on X11 the class of WM_CLASS, which Qt takes from the
    // application's name (no settings or folders are named after it).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tessellor.Tessellor"));
    QCoreApplication::setApplicationName(QStringLiteral("org.tessellor.Tessellor"));
    const CCommandLineInfo cmdInfo = ParseCommandLine(argc, argv);
    if (const int status = Answer(cmdInfo, version); status >= 0) return status;
    WarnIfNoJapaneseFont();

    // Outlives the application object, whose document it listens to until the end.
    CRecovery recovery(CRecovery::DefaultFolder(), cmdInfo.m_noRecovery);
    CTessellorApp app;
    if (!app.InitInstance(recovery.StartUpCommandLine(cmdInfo))) return 1;
    if (!recovery.Start(app, cmdInfo)) return 1;
    if (started) started(app);
    return qapp.exec();
}
