/*
 * Turns the program's arguments into one CCommandLineInfo that says what to do. The two overloads
 * that take argv decode its bytes, remember the arguments that do not survive decoding, and leave
 * the parsing to the overload for a QStringList. RefuseUndecodableName then turns a Run into an
 * Error if its map is one of those arguments.
 */
#include "platform/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>

#include "platform/display_check.h"

namespace {

constexpr char HELP_TEXT[] =
    "usage: tessellor [options] [MAP]\n"
    "\n"
    "Opens MAP, a .map file, in the tile map editor; without it the editor starts with a new "
    "map.\n"
    "\n"
    "options:\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "  --no-recovery  keep no recovery journal and offer none at start-up\n"
    "  --             end of options: a MAP that begins with \"-\" may follow\n"
    "Qt's own options, such as -platform NAME, are also understood.\n"
    "\n"
    "While a map has unsaved edits, the editor keeps a recovery journal of it in\n"
    "$XDG_STATE_HOME/tessellor/ (by default ~/.local/state/tessellor/); after a crash the\n"
    "next start offers to restore the work. --no-recovery turns this off.\n";

}  // namespace

CCommandLineInfo ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-reverse" is one option, not -r -e -v ...; so no word can be taken for -v or -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption noRecovery(QStringLiteral("no-recovery"));
    parser.addOption(noRecovery);
    // parse only reports a failure, where process would print a message and end the program
    // itself.
    const bool parsed = parser.parse(arguments);

    CCommandLineInfo info;
    // Help, then version, is looked at before any error, so "--bogus --help" still gives the help.
    if (parser.isSet(help)) {
        info.m_action = CCommandLineInfo::Action::Help;
        return info;
    }
    if (parser.isSet(version)) {
        info.m_action = CCommandLineInfo::Action::Version;
        return info;
    }
    // Set ahead of the checks, so each refusal below only has to fill in m_error; Run replaces it
    // once they have all passed.
    info.m_action = CCommandLineInfo::Action::Error;
    if (!parsed) {
        info.m_error = parser.errorText();
        return info;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        info.m_error = QStringLiteral("Only one map can be opened.");
        return info;
    }
    // The parser keeps a lone "-" as a name (standard input by custom); before "--" it is
    // still an option here.
    const qsizetype optionsEnd = arguments.indexOf(QStringLiteral("--"), 1);
    // Both searches start at 1 to pass over the program's name. For "tessellor -" there is no
    // "--", so the dash is refused; for "tessellor -- -" the "--" is at 1 and the dash at 2, so it
    // is accepted as a map's name.
    if (!files.isEmpty() && files.first() == QStringLiteral("-") &&
        (optionsEnd < 0 || arguments.indexOf(QStringLiteral("-"), 1) < optionsEnd)) {
        info.m_error = QStringLiteral("Unknown option '-'.");
        return info;
    }
    info.m_action = CCommandLineInfo::Action::Run;
    info.m_noRecovery = parser.isSet(noRecovery);
    if (!files.isEmpty()) info.m_fileName = files.first();
    return info;
}

namespace {

// The arguments decoded, and with them the ones whose bytes the decoding does not keep.
struct CDecodedArguments {
    QStringList arguments;
    // Holds decoded texts, not native bytes, so that m_fileName can be looked up in it.
    QStringList undecodable;
};

CDecodedArguments DecodeArguments(int argc, const char* const* argv) {
    CDecodedArguments decoded;
    for (int i = 0; i < argc; ++i) {
        const QByteArray native(argv[i]);
        const QString text = QFile::decodeName(native);
        decoded.arguments << text;
        // A byte such as 0xFF is not valid UTF-8 and decodes to the replacement character, which
        // encodes to three other bytes, so the comparison fails.
        if (QFile::encodeName(text) != native) decoded.undecodable << text;
    }
    return decoded;
}

CCommandLineInfo RefuseUndecodableName(CCommandLineInfo info, const QStringList& undecodable) {
    // Help, Version and an earlier Error pass through unchanged, and undecodable bytes in another
    // argument, such as the program's path, do not stop a Run.
    if (info.m_action == CCommandLineInfo::Action::Run && undecodable.contains(info.m_fileName)) {
        info.m_action = CCommandLineInfo::Action::Error;
        info.m_error =
            QStringLiteral("The map's name is not valid UTF-8: rename the file to open it.");
        info.m_fileName.clear();
    }
    return info;
}

}  // namespace

CCommandLineInfo ParseCommandLine(int argc, const char* const* argv) {
    const CDecodedArguments decoded = DecodeArguments(argc, argv);
    return RefuseUndecodableName(ParseCommandLine(decoded.arguments), decoded.undecodable);
}

CCommandLineInfo ParseCommandLineBeforeQt(int argc, const char* const* argv) {
    const CDecodedArguments decoded = DecodeArguments(argc, argv);
    // Only the parsed list loses Qt's options. The undecodable list may still hold their values,
    // which matters only if the map has the same decoded name.
    return RefuseUndecodableName(ParseCommandLine(WithoutQtOptions(decoded.arguments)),
                                 decoded.undecodable);
}

QString CommandLineHelp() { return QString::fromUtf8(HELP_TEXT); }
