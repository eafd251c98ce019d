#pragma once
// Runs the registered benchmarks, then prints each measured figure beside its baseline as a
// ratio with its target. Each benchmark program ends its main with RunWithRatios.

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
        for (const Run& run : runs)
            if (!run.error_occurred)
                times[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;  // seconds per iteration
};

inline int RunWithRatios(int argc, char** argv, const std::vector<RatioCheck>& checks) {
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
