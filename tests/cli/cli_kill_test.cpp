// tessellor-cli killed at random points while it writes: the target is always the old file or
// the whole new one, and no temporary piles up beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "cli_run_support.h"

extern char** environ;

namespace {

using namespace clitest;
using Clock = std::chrono::steady_clock;

pid_t StartCli(const std::vector<std::string>& args) {
    std::vector<std::string> argv{std::string(TESSELLOR_BINARY_DIR) + "/tessellor-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, raw[0], &quiet, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return spawned == 0 ? pid : -1;
}

size_t EntriesBesides(const fs::path& folder, size_t known) {
    return size_t(std::distance(fs::directory_iterator(folder), {})) - known;
}

TEST(CliKill, TargetIsOldOrNewAndNoTemporaryPilesUp) {
    CTempDir dir;
    // A full 1000 x 1000 map exports some 14 MB, so many kills land inside the write.
    CMapFixture map(1000, 1000);
    std::mt19937 fill(7);
    for (uint16_t& c : map.cells) c = uint16_t(1 + fill() % 65535);
    map.Write(dir / "full.map");
    const std::string out = dir / "out.txt";
    const std::string oldText = "the old export\n";
    WriteFile(out, oldText);
    const std::vector<std::string> args{"export-text", dir / "full.map", out};

    const auto started = Clock::now();
    ASSERT_EQ(RunCli(args).exitCode, 0);
    const auto oneRun = Clock::now() - started;
    const std::string newText = ReadFile(out);
    ASSERT_GT(newText.size(), 10u << 20);
    WriteFile(out, oldText);

    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(oneRun) * 6 / 5;
    std::uniform_int_distribution<long> delay(0, long(longest.count()));
    int killedRuns = 0;
    // Three seconds of kills, and at least ten that land before the end, however slow a run is
    // (under the sanitizers, beside other tests); a minute at most.
    const auto begin = Clock::now();
    const auto goOn = [&] {
        const auto spent = Clock::now() - begin;
        return spent < std::chrono::minutes(1) &&
               (spent < std::chrono::seconds(3) || killedRuns < 10);
    };
    while (goOn()) {
        const pid_t pid = StartCli(args);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        killedRuns += WIFSIGNALED(status);

        const std::string now = ReadFile(out);
        ASSERT_TRUE(now == oldText || now == newText)
            << "seed " << seed << ": target holds " << now.size() << " bytes";
        // The next write clears what a killed one left, so one leftover at most is ever seen.
        ASSERT_LE(EntriesBesides(dir.path(), 2), 1u) << "seed " << seed;
    }
    EXPECT_GT(killedRuns, 0);

    ASSERT_EQ(RunCli(args).exitCode, 0);
    EXPECT_EQ(ReadFile(out), newText);
    EXPECT_EQ(EntriesBesides(dir.path(), 2), 0u) << "seed " << seed;
}

}  // namespace
