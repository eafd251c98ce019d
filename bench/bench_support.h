#pragma once
// Runs the registered benchmarks, then prints each measured figure beside its baseline as a
// ratio with its target. Each benchmark program ends its main with RunWithRatios.
//
// Every benchmark runs in several repetitions, interleaved in random order with the others,
// so a load that comes and goes on a shared machine hits a figure and its baseline alike;
// ratios are taken between medians. A figure or baseline whose repetitions spread by more
// than a tenth is measured again, with its partner, in 15 repetitions.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/tasks/task_runner.h"

extern char** environ;

struct RatioCheck {
    std::string figure;    // benchmark name, e.g. "BM_LoadMap"
    std::string baseline;  // benchmark name, e.g. "BM_PlainRead"
    double target;         // at most target x the baseline; 0 when only reported
};

constexpr int BASE_REPETITIONS = 5;
constexpr int STEADY_REPETITIONS = 15;
constexpr double NOISY_SPREAD = 0.10;  // coefficient of variation
// Set in the environment of the second, steadier pass.
constexpr const char* STEADY_PASS = "TESSELLOR_BENCH_STEADY_PASS";

// The machine's state beside the figures: the load average and the cores this process may
// use (a pinned run has fewer than the machine).
inline void PrintConditions() {
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) != 3) load[0] = load[1] = load[2] = -1;
    std::printf("load average %.2f %.2f %.2f; %u usable cores of %u\n", load[0], load[1], load[2],
                UsableCores(), std::thread::hardware_concurrency());
    std::fflush(stdout);
}

class CCapturingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a log or a pipe keeps plain text.
    CCapturingReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") times[NameOf(run)] = seconds;
                // The cv aggregate holds the ratio itself, not a time.
                if (run.aggregate_name == "cv") spread[NameOf(run)] = run.GetAdjustedRealTime();
                repetitions[NameOf(run)] = int(run.repetitions);
            } else if (run.repetitions <= 1) {
                times[NameOf(run)] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;   // seconds per iteration, by name and arguments
    std::map<std::string, double> spread;  // coefficient of variation of the repetitions
    std::map<std::string, int> repetitions;

    bool Noisy(const std::string& name) const {
        const auto s = spread.find(name);
        const auto r = repetitions.find(name);
        return s != spread.end() && s->second > NOISY_SPREAD && r != repetitions.end() &&
               r->second < STEADY_REPETITIONS;
    }

private:
    // "BM_LoadChipSheet/1024", without the options the benchmark was registered with.
    static std::string NameOf(const Run& run) {
        const std::string& args = run.run_name.args;
        return run.run_name.function_name + (args.empty() ? "" : "/" + args);
    }
};

// Runs this program again for the named benchmarks only, in STEADY_REPETITIONS repetitions;
// it prints its own figures and ratios.
inline void RunSteadyPass(const char* program, const std::set<std::string>& names) {
    std::string filter = "--benchmark_filter=^(";
    for (const std::string& name : names) {
        if (filter.back() != '(') filter += '|';
        filter += name;
    }
    filter += ")(/.*)?$";
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(STEADY_REPETITIONS);
    std::vector<char*> args = {const_cast<char*>(program), filter.data(), repetitions.data(),
                               nullptr};
    setenv(STEADY_PASS, "1", 1);
    std::printf("\n%zu figures spread by more than %.0f %%: again in %d repetitions\n",
                names.size(), NOISY_SPREAD * 100, STEADY_REPETITIONS);
    std::fflush(stdout);
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0) {
        std::printf("could not run the second pass\n");
        return;
    }
    int status = 0;
    waitpid(child, &status, 0);
}

inline void PrintRatio(const RatioCheck& c, double ratio) {
    if (c.target <= 0) {
        std::printf("%-40s %6.2fx of %s\n", c.figure.c_str(), ratio, c.baseline.c_str());
        return;
    }
    std::printf("%-40s %6.2fx of %-28s target within %.1fx  %s\n", c.figure.c_str(), ratio,
                c.baseline.c_str(), c.target, ratio <= c.target ? "ok" : "MISSED");
}

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioCheck>& checks) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static std::string repetitions = "--benchmark_repetitions=" + std::to_string(BASE_REPETITIONS);
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    const bool steadyPass = std::getenv(STEADY_PASS) != nullptr;
    std::vector<char*> args(argv, argv + argc);
    // Before the command line's own flags, which still win.
    args.insert(args.begin() + 1, {interleave, repetitions.data(), aggregatesOnly});
    argc = int(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (!steadyPass) PrintConditions();
    CCapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    std::set<std::string> again;
    for (const RatioCheck& c : checks) {
        auto f = reporter.times.find(c.figure);
        auto b = reporter.times.find(c.baseline);
        if (f == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        if (!steadyPass && (reporter.Noisy(c.figure) || reporter.Noisy(c.baseline))) {
            again.insert(c.figure);
            again.insert(c.baseline);
            continue;
        }
        PrintRatio(c, f->second / b->second);
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    if (!again.empty()) RunSteadyPass(args[0], again);
    if (!steadyPass) PrintConditions();
    return 0;
}
