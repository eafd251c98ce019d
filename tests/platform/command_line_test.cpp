/*
 * Feeds command lines to the parser as two tables of named rows. The first table passes decoded
 * argument lists to the list form of ParseCommandLine. The second holds native bytes and runs
 * twice, once through the argv form and once through ParseCommandLineBeforeQt behind a Qt platform
 * option, so a row added there must hold for both. A row states the action and the file name to
 * expect, and rows that expect no map leave the name empty.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = CCommandLineInfo::Action;

struct LineCase {
    const char* name;
    QStringList arguments;  // after the program's own name
    Action action;
    QString fileName;
};
// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct; without it a failing row would be printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ReadsOptionsAndAtMostOneMap) {
    const LineCase& c = GetParam();
    const CCommandLineInfo info = ParseCommandLine(QStringList{"tessellor"} + c.arguments);
    EXPECT_EQ(int(info.m_action), int(c.action));
    EXPECT_EQ(info.m_fileName, c.fileName);
    // Both sides are booleans: an error text must be there for an Error row and must be empty for
    // Run, Help and Version.
    EXPECT_EQ(info.m_error.isEmpty(), c.action != Action::Error) << info.m_error.toStdString();
}

// The row name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(LineCase{"nothing", {}, Action::Run, ""},
                      LineCase{"map", {"village.map"}, Action::Run, "village.map"},
                      LineCase{"help", {"--help"}, Action::Help, ""},
                      LineCase{"short_help", {"-h"}, Action::Help, ""},
                      LineCase{"help_after_map", {"village.map", "--help"}, Action::Help, ""},
                      LineCase{"version", {"--version"}, Action::Version, ""},
                      LineCase{"short_version", {"-v"}, Action::Version, ""},
                      // One option word, not -r -e -v ...: a Qt option seen before Qt takes it out.
                      LineCase{"word_with_a_v", {"-reverse"}, Action::Error, ""},
                      LineCase{"unknown_short", {"-x"}, Action::Error, ""},
                      LineCase{"unknown_before_map", {"-x", "village.map"}, Action::Error, ""},
                      LineCase{"unknown_long", {"--map=village.map"}, Action::Error, ""},
                      LineCase{"lone_dash", {"-"}, Action::Error, ""},
                      LineCase{"two_maps", {"a.map", "b.map"}, Action::Error, ""},
                      LineCase{"dash_map_after_end", {"--", "-x.map"}, Action::Run, "-x.map"},
                      LineCase{"lone_dash_after_end", {"--", "-"}, Action::Run, "-"},
                      LineCase{"help_after_end", {"--", "--help"}, Action::Run, "--help"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NativeCase {
    const char* name;
    std::vector<std::string> arguments;  // native bytes, after the program's own name
    Action action;
    QString fileName;
};
void PrintTo(const NativeCase& c, std::ostream* os) { *os << c.name; }

class NativeCommandLineTest : public ::testing::TestWithParam<NativeCase> {};

// Bytes that no UTF-8 decoding keeps would open the file of their decoded name, another file.
TEST_P(NativeCommandLineTest, OpensAMapOnlyByANameThatKeepsItsBytes) {
    const NativeCase& c = GetParam();
    // The pointers lead into the strings of the row, which outlive the call. No null pointer ends
    // the array, so the parser has to go by the count: for "--" and one name that is 3.
    std::vector<const char*> argv{"tessellor"};
    for (const std::string& a : c.arguments) argv.push_back(a.c_str());
    const CCommandLineInfo info = ParseCommandLine(int(argv.size()), argv.data());
    EXPECT_EQ(int(info.m_action), int(c.action)) << info.m_error.toStdString();
    EXPECT_EQ(info.m_fileName, c.fileName);
    EXPECT_EQ(info.m_error.isEmpty(), c.action != Action::Error) << info.m_error.toStdString();
}

// Before Qt starts the same bytes are checked, among Qt's options, so that without a display a
// bad name is still a usage error.
TEST_P(NativeCommandLineTest, BeforeQtAmongItsOptionsTheNameIsCheckedAlike) {
    const NativeCase& c = GetParam();
    // The parser must skip both "-platform" and its value. If "xcb" were left over it would count
    // as a map, and the "ascii" row would then hold two names and end in Error instead of Run.
    std::vector<const char*> argv{"tessellor", "-platform", "xcb"};
    for (const std::string& a : c.arguments) argv.push_back(a.c_str());
    const CCommandLineInfo info = ParseCommandLineBeforeQt(int(argv.size()), argv.data());
    EXPECT_EQ(int(info.m_action), int(c.action)) << info.m_error.toStdString();
    EXPECT_EQ(info.m_fileName, c.fileName);
}

// The last row shows the precedence: a request for help wins even though the name before it cannot
// be decoded.
INSTANTIATE_TEST_SUITE_P(
    Names, NativeCommandLineTest,
    ::testing::Values(
        NativeCase{"ascii", {"village.map"}, Action::Run, "village.map"},
        NativeCase{
            "utf8", {"\xE6\x9D\x91.map"}, Action::Run, QString::fromUtf8("\xE6\x9D\x91.map")},
        // U+FFFD itself, spelt in UTF-8, is a name like any other.
        NativeCase{"replacement_character",
                   {"\xEF\xBF\xBD.map"},
                   Action::Run,
                   QString::fromUtf8("\xEF\xBF\xBD.map")},
        NativeCase{"not_utf8", {"--", "\xFF\xFE.map"}, Action::Error, ""},
        NativeCase{"not_utf8_without_end", {"\xFF\xFE.map"}, Action::Error, ""},
        NativeCase{"help_beside_a_bad_name", {"\xFF.map", "--help"}, Action::Help, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
