#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli_run_support.h"

namespace {

using namespace clitest;

// Runs the tool through the shell with `closing` (redirections such as "2>&-") after its
// arguments; the exit status.
int RunClosed(const std::string& args, const std::string& closing) {
    const std::string command =
        Quote(std::string(TESSELLOR_BINARY_DIR) + "/tessellor-cli") + " " + args + " " + closing;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A closed standard stream is /dev/null to the tool: what it writes there goes nowhere, and
// no file it opens takes the stream's place, so its files hold what they hold with every
// stream open.
TEST(CliClosedStreams, ACommandRunsAsWithEveryStreamOpen) {
    CTempDir dir;
    CMapFixture map(3, 2);
    map.At(1, 1) = 7;
    map.Write(dir / "in.map");
    ASSERT_EQ(RunCli({"export-text", dir / "in.map", dir / "want.txt"}).exitCode, 0);
    const std::string want = ReadFile(dir / "want.txt");
    const std::string in = Quote(dir / "in.map");
    const std::string out = dir / "out.txt";
    const struct {
        std::string closing;
        std::string args;
        bool writesOut;
    } cases[] = {
        {"<&- >&- 2>&-", "export-text " + in + " " + Quote(out), true},
        {"2>&-", "export-text " + in + " " + Quote(out), true},
        {">&-", "export-text " + in + " " + Quote(out), true},
        // Standard output is /dev/null, which takes every byte.
        {">&-", "info " + in, false},
        {"<&- >&- 2>&-", "info " + in, false},
        {">&- 2>&-", "export-text " + in + " -", false},
    };
    for (const auto& c : cases) {
        std::remove(out.c_str());
        EXPECT_EQ(RunClosed(c.args, c.closing), 0) << c.args << " " << c.closing;
        if (c.writesOut) {
            EXPECT_EQ(ReadFile(out), want) << c.args << " " << c.closing;
        }
    }
}

}  // namespace
