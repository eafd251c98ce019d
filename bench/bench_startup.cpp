// needs-gui: times process start to the first painted frame of the editor against a bare Qt
// program that shows one empty window. Both run under the current display; each quits by
// itself after its first paint.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <chrono>

#include "bench_support.h"

namespace {

// The steady clock's reading the program printed at its first frame; 0 when it printed none.
qint64 FirstFrameNanoseconds(const QString& output) {
    static const QRegularExpression line(QStringLiteral("^first-frame-ns (\\d+)$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(output);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// Starts the program and times it to its first frame on the screen, which it reports as it
// quits by itself.
void RunToFirstPaint(benchmark::State& state, const QString& program) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains("DISPLAY") && !env.contains("WAYLAND_DISPLAY") &&
        !env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    // Start-up as with no unsaved work anywhere: the editor reads an empty journal folder.
    const QString stateHome = QStringLiteral(TESSELLOR_BINARY_DIR "/bench-files/state");
    QDir().mkpath(stateHome + QStringLiteral("/tessellor"));
    env.insert("XDG_STATE_HOME", stateHome);
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        // Warnings of every start would bury the figures; they are shown only for a failure.
        process.setProcessChannelMode(QProcess::MergedChannels);
        const auto started = std::chrono::steady_clock::now().time_since_epoch();
        process.start(program, {});
        const bool quit = process.waitForFinished(30000) &&
                          process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        const QString output = QString::fromLocal8Bit(process.readAll());
        const qint64 shown = FirstFrameNanoseconds(output);
        if (!quit || shown <= 0) {
            state.SkipWithError(("did not quit after its first paint: " + program + "\n" + output)
                                    .toStdString()
                                    .c_str());
            return;
        }
        const qint64 startedNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(started).count();
        state.SetIterationTime(double(shown - startedNs) / 1e9);
    }
}

// One start a repetition, and many more repetitions than the other benchmarks: a start-up
// varies by a tenth from one to the next (40 starts left the median ratio 4 % apart from run to
// run; 200 take half a minute), and runs of one program back to back would find the caches
// warm from its own last run, which a start-up from the desktop never does.
void BM_BareWindowFirstPaint(benchmark::State& state) {
    RunToFirstPaint(state, QStringLiteral(TESSELLOR_BINARY_DIR "/bench/bare_window"));
}
BENCHMARK(BM_BareWindowFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true);

void BM_EditorFirstPaint(benchmark::State& state) {
    RunToFirstPaint(state, QStringLiteral(TESSELLOR_BINARY_DIR "/bench/editor_first_paint"));
}
BENCHMARK(BM_EditorFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, {{"BM_EditorFirstPaint", "BM_BareWindowFirstPaint", 1.5}});
}
