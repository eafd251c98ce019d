// One grammar for every command: the same spellings, the same --chip range and the same usage
// error, run through each command of the tool.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <sstream>

#include "cli/chip_size_option.h"
#include "cli_run_support.h"
#include "scratch_device.h"
#include "tiled_inputs.h"

namespace {

using namespace clitest;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// One row of the table behind the parameterized tests. `usage` is compared whole with what the
// tool prints. The two flags pick the option tests that apply to a command, and say whether it
// must refuse --chip or --drop-missing outright or only their misuse.
struct CommandCase {
    const char* name;
    std::vector<std::string> positionals;  // "@NAME" is a fixture file, "OUT" the output
    const char* usage;                     // written out here, so a changed line shows
    bool takesChip;
    bool takesDropMissing;
};
// gtest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing test would show its row as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// Built on the first call and kept for the run, so the reference stays valid. The parameterized
// suite and the program's help test both read it, so a new row puts a command through both.
const std::vector<CommandCase>& Commands() {
    static const std::vector<CommandCase> COMMANDS = {
        {"info", {"@m.map"}, "info MAP", false, false},
        {"export-text", {"@m.map", "OUT"}, "export-text MAP OUT", false, false},
        {"render",
         {"@m.map", "@chips.bmp", "OUT"},
         "render MAP CHIPS.bmp OUT.png [--chip WxH]",
         true,
         false},
        {"export-tmx",
         {"@m.map", "@chips.bmp", "OUT"},
         "export-tmx MAP CHIPS.bmp OUT.tmx [--chip WxH] [--drop-missing]",
         true,
         true},
        {"export-json",
         {"@m.map", "@chips.bmp", "OUT"},
         "export-json MAP CHIPS.bmp OUT.json [--chip WxH] [--drop-missing]",
         true,
         true},
        {"export-csv", {"@m.map", "OUT"}, "export-csv MAP OUT.csv", false, false},
        {"import-tmx", {"@in.tmx", "OUT"}, "import-tmx IN.tmx OUT.map", false, false},
        {"import-json", {"@in.json", "OUT"}, "import-json IN.json OUT.map", false, false},
    };
    return COMMANDS;
}

// A one-cell map holding chip 0 and a sheet of 1000 x 1000 pixels, so every chip size the
// range allows names a chip; and the TMX and JSON maps made from them.
class CCliArguments : public testing::TestWithParam<CommandCase> {
protected:
    // Puts the files behind the table's "@" names into `dir`. gtest makes a new fixture for each
    // test and calls this before the body.
    void SetUp() override {
        CMapFixture(0, 0).Write(dir / "m.map");
        WriteSheetAndTiledInputs(dir.path(), 1000, 1000);
    }

    // The command with its positionals, then `extra`; "OUT" stays the output's name.
    std::vector<std::string> Args(const std::vector<std::string>& extra,
                                  size_t positionals = SIZE_MAX) const {
        // `positionals` cuts the list from its end: Args({}, 1) for render gives "render" and the
        // path of m.map, while the SIZE_MAX default keeps the whole list. `extra` is added after
        // the cut, so it comes last on the command line.
        const CommandCase& c = GetParam();
        std::vector<std::string> args = {c.name};
        for (size_t i = 0; i < c.positionals.size() && i < positionals; ++i) {
            const std::string& p = c.positionals[i];
            // "@m.map" loses its first character and becomes a path in `dir`; text with neither
            // mark passes through unchanged.
            args.push_back(p == "OUT" ? Out() : p[0] == '@' ? dir / p.substr(1) : p);
        }
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    std::string Out() const { return dir / "out"; }

    // Exit code 2 stands for a command line the tool does not accept, against 1 for a run that
    // failed. The complaint must open with the command's name and close with its usage line, all
    // on standard error. A test that calls this must not have left an output from a good run, or
    // the last check fails.
    void ExpectUsageError(const std::vector<std::string>& args) const {
        const CliResult r = RunCli(args);
        const std::string shown = testing::PrintToString(args);
        EXPECT_EQ(r.exitCode, 2) << shown << "\n" << r.err;
        EXPECT_THAT(r.err, StartsWith(std::string("tessellor-cli ") + GetParam().name + ": "))
            << shown;
        EXPECT_THAT(r.err,
                    EndsWith(std::string("\nusage: tessellor-cli ") + GetParam().usage + "\n"))
            << shown;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_FALSE(fs::exists(Out())) << shown << " wrote an output";
    }

    CTempDir dir;
};

TEST_P(CCliArguments, ChipSizesOfTheDialogsRangeInBothSpellings) {
    if (!GetParam().takesChip) GTEST_SKIP() << "takes no --chip";
    // Both ends of the range, a mix of the two, and 16x16 again with leading zeros. Each size runs
    // once as two arguments and once joined by "=", ten runs in all.
    for (const char* chip : {"1x1", "1000x1000", "1x1000", "16x16", "00016x016"}) {
        for (const auto& extra : std::vector<std::vector<std::string>>{
                 {"--chip", chip}, {std::string("--chip=") + chip}}) {
            // Without this the output of the run before would satisfy the existence check below.
            fs::remove(Out());
            const CliResult r = RunCli(Args(extra));
            EXPECT_EQ(r.exitCode, 0) << testing::PrintToString(extra) << ": " << r.err;
            EXPECT_TRUE(fs::exists(Out())) << testing::PrintToString(extra);
        }
    }
}

TEST_P(CCliArguments, ChipSizesOutsideTheRangeOrMalformedAreUsageErrors) {
    if (!GetParam().takesChip) GTEST_SKIP() << "takes no --chip";
    // Zeros in front do not rescue a bad value: "0000x16" is still 0 and "00001001x16" still 1001.
    // Signs, spaces and a capital X are refused too, and the empty text becomes "--chip=" in the
    // joined spelling.
    for (const char* chip :
         {"0x16", "16x0", "1001x16", "16x1001", "0x0", "16", "16x", "x16", "16x16x2", "-4x4",
          "+4x4", "4x99999999999", "axb", "4 x4", "4X4", " 4x4", "", "0000x16", "00001001x16"}) {
        ExpectUsageError(Args({"--chip", chip}));
        ExpectUsageError(Args({std::string("--chip=") + chip}));
    }
}

TEST_P(CCliArguments, WrongOptionsAreUsageErrors) {
    const CommandCase& c = GetParam();
    // These follow a full set of positionals, so the option alone is at fault. After "--" the word
    // "extra" counts as a positional, which makes one too many.
    std::vector<std::vector<std::string>> cases = {{"--flip"},      {"-x"},      {"--flip=1"},
                                                   {"--", "extra"}, {"--force"}, {"--tile", "4x4"}};
    if (c.takesChip) {
        // A repeated option is refused whether its values differ or agree, and also when the two
        // spellings are mixed.
        cases.push_back({"--chip", "4x4", "--chip", "8x8"});
        cases.push_back({"--chip=4x4", "--chip", "4x4"});
        cases.push_back({"--chip"});  // its value is missing
    } else {
        // The size is a good one, so the refusal can only come from the command not knowing the
        // option.
        cases.push_back({"--chip", "4x4"});
    }
    if (c.takesDropMissing) {
        // A flag may be given once and takes no value, not even one that agrees with it.
        cases.push_back({"--drop-missing", "--drop-missing"});
        cases.push_back({"--drop-missing=yes"});
    } else {
        cases.push_back({"--drop-missing"});
    }
    for (const auto& extra : cases) ExpectUsageError(Args(extra));
}

// For a command with three positionals the loop gives 0, 1 and 2 of them; the call after it gives
// all three and one more.
TEST_P(CCliArguments, MissingOrExtraPositionalsAreUsageErrors) {
    const size_t n = GetParam().positionals.size();
    for (size_t given = 0; given < n; ++given) ExpectUsageError(Args({}, given));
    ExpectUsageError(Args({"extra"}));
    // An option does not stand in for a missing positional.
    if (GetParam().takesChip) ExpectUsageError(Args({"--chip", "4x4"}, n - 1));
}

TEST_P(CCliArguments, OptionsMayComeBeforeThePositionals) {
    if (!GetParam().takesChip) GTEST_SKIP() << "takes no --chip";
    std::vector<std::string> args = Args({});
    // Position 1 is just after the command's name, so render reads "render --chip=8x8 MAP CHIPS
    // OUT".
    args.insert(args.begin() + 1, {"--chip=8x8"});
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_P(CCliArguments, HelpShowsTheUsageAndEveryOption) {
    // The third form has a stray positional before --help: help must win over the complaint about
    // wrong positionals and still exit with 0.
    for (const auto& extra :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"a", "--help"}}) {
        std::vector<std::string> args = {GetParam().name};
        args.insert(args.end(), extra.begin(), extra.end());
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << testing::PrintToString(args);
        EXPECT_THAT(r.out,
                    StartsWith(std::string("usage: tessellor-cli ") + GetParam().usage + "\n"));
        // Help must also give the range in words, so a change of the limits has to reach this
        // text.
        if (GetParam().takesChip) {
            EXPECT_THAT(r.out, HasSubstr("--chip WxH"));
            EXPECT_THAT(r.out, HasSubstr("1 to 1000"));
        }
        if (GetParam().takesDropMissing) {
            EXPECT_THAT(r.out, HasSubstr("--drop-missing"));
        }
        EXPECT_EQ(r.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CCliArguments, testing::ValuesIn(Commands()),
                         [](const testing::TestParamInfo<CommandCase>& info) {
                             // gtest takes only letters, digits and underscores in a test's name,
                             // so "export-tmx" becomes "exporttmx". The names must also stay
                             // distinct once their dashes are gone.
                             std::string name = info.param.name;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// Leading zeros count for nothing, however many there are; the value alone meets the range.
TEST(ChipSizeOption, OneRuleForDigits) {
    struct Case {
        const char* text;
        bool ok;
        uint32_t width, height;
    };
    // Calls the parser directly, without a run of the tool. "16x00000000001000" is long but means
    // 1000 and passes; "000010000x16" means 10000 and fails.
    for (const Case& c : {Case{"0016x16", true, 16, 16}, Case{"00016x16", true, 16, 16},
                          Case{"0000000000000001x1000", true, 1, 1000},
                          Case{"16x00000000001000", true, 16, 1000}, Case{"00000x16", false, 0, 0},
                          Case{"16x0001001", false, 0, 0}, Case{"000010000x16", false, 0, 0}}) {
        uint32_t width = 0, height = 0;
        EXPECT_EQ(ParseChipSize(c.text, width, height), c.ok) << c.text;
        // The sizes are compared only after a success; nothing is expected of them after a
        // refusal.
        if (c.ok) {
            EXPECT_EQ(width, c.width) << c.text;
            EXPECT_EQ(height, c.height) << c.text;
        }
    }
}

TEST(CliProgram, HelpListsEveryCommandWithItsSummaryOnTheNextLine) {
    const CliResult r = RunCli({"--help"});
    ASSERT_EQ(r.exitCode, 0);
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (const CommandCase& c : Commands()) {
        // The whole line is compared, two spaces of indent included, so a usage line that shares
        // its line with the summary is not found.
        const auto it = std::find(lines.begin(), lines.end(), std::string("  ") + c.usage);
        ASSERT_NE(it, lines.end()) << c.usage << " is not a line of its own:\n" << r.out;
        // `it` may be the last line, so this must hold before the next one is read.
        ASSERT_NE(it + 1, lines.end());
        // Every summary starts in the same column, however long its usage line is.
        EXPECT_THAT(*(it + 1), testing::MatchesRegex("      [A-Z][^ ].*")) << c.name;
    }
    // getline has dropped the line break, so the limit is 80 characters of text.
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CliProgram, WrongCommandsAreUsageErrors) {
    // No command at all, an unknown one, and an option where the command belongs; each gets the
    // general usage and not that of one command.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"draw"}, {"--flip"}}) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(args);
        EXPECT_THAT(r.err, HasSubstr("usage: tessellor-cli COMMAND")) << r.err;
    }
}

TEST(CliProgram, VersionIsTheProjectsOwn) {
    const CliResult r = RunCli({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, std::string("tessellor-cli ") + TESSELLOR_VERSION + "\n");
    // The comparison above would also pass with a malformed version on both sides; this one
    // demands three numbers separated by dots and allows a suffix.
    EXPECT_THAT(r.out, testing::MatchesRegex("tessellor-cli [0-9]+\\.[0-9]+\\.[0-9]+.*\n"));
}

TEST(CliProgram, NameAfterDoubleDashIsAFileEvenWithALeadingDash) {
    CTempDir dir;
    CMapFixture(2, 3).Write(dir / "-odd.map");
    const CliResult r = RunCli({"info", "--", dir / "-odd.map"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Cells run from 0 to the width and from 0 to the height, both ends included: (2 + 1) x (3 +
    // 1) = 12.
    EXPECT_EQ(r.out, "width 2\nheight 3\ncells 12\nused 0\n");
}

// Standard output is buffered, so only a check at the end sees that it was lost.
TEST(CliProgram, StandardOutputThatCannotBeWrittenFails) {
    CTempDir dir;
    const std::string full = dir / "full";
    if (!MakeScratchDevice(full, ScratchDevice::Full)) GTEST_SKIP() << "cannot make devices";
    CMapFixture().Write(dir / "m.map");
    // Covers a command's result and the three texts the tool prints by itself; each must notice
    // the lost output and exit with 1.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"info", dir / "m.map"}, {"--help"}, {"--version"}, {"render", "--help"}}) {
        const CliResult r = RunCli(args, full);
        EXPECT_EQ(r.exitCode, 1) << testing::PrintToString(args);
        EXPECT_EQ(r.err, "tessellor-cli: standard output: cannot write: No space left on device\n")
            << testing::PrintToString(args);
    }
}

// The map reader's own reason is what the tool prints.
TEST(CliProgram, MapThatIsADeviceIsRefusedInOneLine) {
    CTempDir dir;
    const std::string device = dir / "null";
    if (!MakeScratchDevice(device, ScratchDevice::Null)) GTEST_SKIP() << "cannot make devices";
    // The device can be opened and holds no bytes, so the refusal has to name it and leave
    // standard output empty.
    const CliResult r = RunCli({"info", device});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(IsOneLine(r.err)) << r.err;
    EXPECT_THAT(r.err, StartsWith("tessellor-cli: " + device + ": "));
    EXPECT_EQ(r.out, "");
}

}  // namespace
