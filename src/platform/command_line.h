#pragma once

#include <QString>
#include <QStringList>

// What the editor's command line asks for: `tessellor [options] [MAP]`. Arguments that begin
// with "-" are options, never file names; a lone "--" ends the options, so a MAP beginning
// with "-" can follow it.
struct CCommandLineInfo {
    enum class Action { Run, Help, Version, Error };
    Action m_action = Action::Run;
    QString m_fileName;         // the map to open; empty for a new map
    QString m_error;            // why the arguments were refused, for Error
    bool m_noRecovery = false;  // --no-recovery: keep no journal and offer none
};

// arguments[0] is the program, as QCoreApplication::arguments() gives it.
CCommandLineInfo ParseCommandLine(const QStringList& arguments);

// The same from the native bytes (after Qt has taken out its own options). A map named by bytes
// that are no valid UTF-8 is refused: its decoded name would be another file's.
CCommandLineInfo ParseCommandLine(int argc, const char* const* argv);

// The same from main's own argv, before Qt has started: Qt's options are set aside here, so a
// wrong command line is told as such even where Qt could not start.
CCommandLineInfo ParseCommandLineBeforeQt(int argc, const char* const* argv);

// The usage text that --help prints.
QString CommandLineHelp();
