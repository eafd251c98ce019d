// needs-gui: times process start to the first painted frame of the editor against a bare Qt
// program that shows one empty window. Both run under the current display; each quits by
// itself after its first paint.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include "bench_support.h"

namespace {

// Starts the program and waits for it to quit by itself after its first paint.
void RunToFirstPaint(benchmark::State& state, const QString& program) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("DISPLAY") && !env.contains("WAYLAND_DISPLAY") &&
        !env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        // Warnings of every start would bury the figures; they are shown only for a failure.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, {});
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            const QString output = QString::fromLocal8Bit(process.readAll());
            state.SkipWithError(("did not quit after its first paint: " + program + "\n" + output)
                                    .toStdString()
                                    .c_str());
            return;
        }
    }
}

// More repetitions than the other benchmarks: a start-up varies more than a loop in memory.
void BM_BareWindowFirstPaint(benchmark::State& state) {
    RunToFirstPaint(state, QStringLiteral(TESSELLOR_BINARY_DIR "/bench/bare_window"));
}
BENCHMARK(BM_BareWindowFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(12)
    ->ReportAggregatesOnly(true);

void BM_EditorFirstPaint(benchmark::State& state) {
    RunToFirstPaint(state, QStringLiteral(TESSELLOR_BINARY_DIR "/bench/editor_first_paint"));
}
BENCHMARK(BM_EditorFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(12)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, {{"BM_EditorFirstPaint", "BM_BareWindowFirstPaint", 1.3}});
}
