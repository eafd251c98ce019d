// Every command that writes a file, aimed at a link, at devices, at standard output and at a
// file the user may not write: a link keeps pointing at the file that gets the output, a device
// is written in place and stays a device, standard output keeps what came before, and a file
// the shell would not write is refused and left as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QString>

#include "cli_run_support.h"
#include "scratch_device.h"
#include "tiled_inputs.h"

namespace {

using namespace clitest;
using testing::HasSubstr;

struct OutputCase {
    const char* name;
    std::vector<std::string> args;  // "@NAME" is a file of the fixture folder; "OUT" the output
};
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class CCliOutputTarget : public testing::TestWithParam<OutputCase> {
protected:
    void SetUp() override {
        CMapFixture map;
        for (uint32_t x = 0; x <= 16; ++x) map.At(x, x % 5) = uint16_t(1 + x % 11);
        map.Write(dir / "m.map");
        WriteSheetAndTiledInputs(dir.path(), 64, 48);  // 4 x 3 chips of 16 x 16
    }

    std::vector<std::string> Args(const std::string& out) const {
        std::vector<std::string> args;
        for (const std::string& a : GetParam().args)
            args.push_back(a == "OUT" ? out : a[0] == '@' ? dir / a.substr(1) : a);
        return args;
    }
    CliResult Run(const std::string& out) const { return RunCli(Args(out)); }

    // The tool's command line for a shell, which adds the redirections around it.
    std::string Command(const std::string& out) const {
        std::string command = Quote(std::string(TESSELLOR_BINARY_DIR) + "/tessellor-cli");
        for (const std::string& a : Args(out)) command += " " + Quote(a);
        return command;
    }

    CliResult RunAsNobody(const std::string& out) const {
        CliResult r;
        CTempDir streams;
        const std::string script = "setpriv --reuid=nobody --regid=nogroup --clear-groups " +
                                   Command(out) + " >" + Quote(streams / "out") + " 2>" +
                                   Quote(streams / "err");
        const int status = std::system(script.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = ReadFile(streams / "err");
        return r;
    }

    CTempDir dir;
};

TEST_P(CCliOutputTarget, LinkKeepsPointingAtTheFileThatGetsTheOutput) {
    // The plain run writes beside the link's target, so paths it names agree.
    fs::create_directory(dir / "real");
    ASSERT_EQ(Run(dir / "real/plain").exitCode, 0);
    WriteFile(dir / "real/out", "old output");
    fs::create_symlink(dir / "real/out", dir / "link");

    const CliResult r = Run(dir / "link");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link")));
    EXPECT_EQ(fs::read_symlink(dir / "link").string(), dir / "real/out");
    EXPECT_EQ(ReadFile(dir / "real/out"), ReadFile(dir / "real/plain"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), {}), 2);  // no temporary left
}

TEST_P(CCliOutputTarget, DeviceIsWrittenInPlaceAndAFullOneFails) {
    for (const ScratchDevice kind : {ScratchDevice::Null, ScratchDevice::Full}) {
        const bool full = kind == ScratchDevice::Full;
        const std::string device = dir / (full ? "full" : "null");
        if (!MakeScratchDevice(device, kind)) GTEST_SKIP() << "cannot make device nodes here";
        const CliResult r = Run(device);
        EXPECT_EQ(r.exitCode, full ? 1 : 0) << device << ": " << r.err;
        if (full) {
            EXPECT_TRUE(IsOneLine(r.err)) << r.err;
            EXPECT_THAT(r.err, HasSubstr(device + ": cannot write"));
        }
        EXPECT_TRUE(fs::is_character_file(device)) << device << " was replaced";
    }
}

// The shell's own spellings of standard output and of an inherited descriptor: the output goes
// after what the stream already holds, in append mode too, and nothing is reopened.
TEST_P(CCliOutputTarget, StandardOutputKeepsWhatCameBefore) {
    ASSERT_EQ(Run(dir / "plain").exitCode, 0);
    const std::string plain = ReadFile(dir / "plain");
    const std::string got = dir / "got";
    const struct {
        const char* out;
        const char* shell;  // around the tool's command, CMD; the stream goes to GOT
    } spellings[] = {
        {"-", "{ printf 'header\\n'; CMD; } > GOT"},
        {"/dev/stdout", "{ printf 'header\\n'; CMD; } > GOT"},
        {"/dev/stdout", "printf 'header\\n' > GOT; CMD >> GOT"},
        {"/dev/fd/3", "printf 'header\\n' > GOT; CMD 3>> GOT"},
    };
    for (const auto& s : spellings) {
        std::string script = s.shell;
        script.replace(script.find("CMD"), 3, Command(s.out));
        for (size_t at; (at = script.find("GOT")) != std::string::npos;)
            script.replace(at, 3, Quote(got));
        const int status = std::system(script.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script;
        EXPECT_EQ(ReadFile(got), "header\n" + plain) << script;
    }
}

// As the shell's `>` would, another user's file and a read-only one are refused, even in a
// folder everyone may write, where a rename over them would succeed.
TEST_P(CCliOutputTarget, FileTheUserMayNotWriteIsRefusedAndKept) {
    if (geteuid() != 0) GTEST_SKIP() << "giving files to another user needs root";
    if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv here";
    fs::permissions(dir.path(), fs::perms::all);
    for (const mode_t mode : {0644, 0444}) {
        const std::string out = dir / "theirs";
        WriteFile(out, "old");
        chmod(out.c_str(), mode);
        const CliResult r = RunAsNobody(out);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_TRUE(IsOneLine(r.err)) << r.err;
        EXPECT_THAT(r.err, HasSubstr(out + ": cannot write"));
        EXPECT_THAT(r.err, HasSubstr("Permission denied"));
        EXPECT_EQ(ReadFile(out), "old");
        struct stat st;
        ASSERT_EQ(stat(out.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(st.st_mode & 07777, mode);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_NE(entry.path().filename().string().rfind(".tessellor-", 0), 0u) << entry.path();
    }
}

// The user may write the file but not its folder, which must take the temporary: the message says
// so instead of a bare "Permission denied" that seems to be about the file.
TEST_P(CCliOutputTarget, WritableFileInAFolderTheUserMayNotWriteNamesTheFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "giving files to another user needs root";
    if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv here";
    fs::permissions(dir.path(), fs::perms::all);
    fs::create_directory(dir / "locked");
    chmod((dir / "locked").c_str(), 0755);
    const std::string out = dir / "locked/open";
    WriteFile(out, "old");
    chmod(out.c_str(), 0666);
    const CliResult r = RunAsNobody(out);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.err, "tessellor-cli: " + out +
                         ": cannot write: the folder cannot take a temporary file (Permission "
                         "denied)\n");
    EXPECT_EQ(ReadFile(out), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CCliOutputTarget,
    testing::Values(OutputCase{"ExportText", {"export-text", "@m.map", "OUT"}},
                    OutputCase{"ExportCsv", {"export-csv", "@m.map", "OUT"}},
                    OutputCase{"ExportTmx", {"export-tmx", "@m.map", "@chips.bmp", "OUT"}},
                    OutputCase{"ExportJson", {"export-json", "@m.map", "@chips.bmp", "OUT"}},
                    OutputCase{"Render", {"render", "@m.map", "@chips.bmp", "OUT"}},
                    OutputCase{"ImportTmx", {"import-tmx", "@in.tmx", "OUT"}},
                    OutputCase{"ImportJson", {"import-json", "@in.json", "OUT"}}),
    [](const testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

}  // namespace
