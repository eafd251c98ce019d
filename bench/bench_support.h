#pragma once
// Runs the registered benchmarks, then prints each measured figure beside its baseline as a
// ratio with its target. Each benchmark program ends its main with RunWithRatios.
//
// Every benchmark runs in several repetitions, interleaved in random order with the others,
// so a load that comes and goes on a shared machine hits a figure and its baseline alike;
// ratios are taken between medians.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct RatioCheck {
    std::string figure;    // benchmark name, e.g. "BM_LoadMap"
    std::string baseline;  // benchmark name, e.g. "BM_PlainRead"
    double target;         // at most target x the baseline; 0 when only reported
};

class CCapturingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") times[NameOf(run)] = seconds;
            } else if (run.repetitions <= 1) {
                times[NameOf(run)] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;  // seconds per iteration, by name and arguments

private:
    // "BM_LoadChipSheet/1024", without the options the benchmark was registered with.
    static std::string NameOf(const Run& run) {
        const std::string& args = run.run_name.args;
        return run.run_name.function_name + (args.empty() ? "" : "/" + args);
    }
};

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioCheck>& checks) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> args(argv, argv + argc);
    // Before the command line's own flags, which still win.
    args.insert(args.begin() + 1, {interleave, repetitions, aggregatesOnly});
    argc = int(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    CCapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const RatioCheck& c : checks) {
        auto f = reporter.times.find(c.figure);
        auto b = reporter.times.find(c.baseline);
        if (f == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        const double ratio = f->second / b->second;
        if (c.target <= 0) {
            std::printf("%-40s %6.2fx of %s\n", c.figure.c_str(), ratio, c.baseline.c_str());
            continue;
        }
        std::printf("%-40s %6.2fx of %-28s target within %.1fx  %s\n", c.figure.c_str(), ratio,
                    c.baseline.c_str(), c.target, ratio <= c.target ? "ok" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
