// needs-gui: times process start to the first painted frame of the editor against a bare Qt
// program that shows one empty window. Both run under the current display.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include "bench_support.h"

namespace {

// Starts the program and waits for it to quit by itself after its first paint.
void RunToFirstPaint(benchmark::State& state, const QString& program) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TESSELLOR_EXIT_AFTER_FIRST_PAINT", "1");
    if (!env.contains("DISPLAY") && !env.contains("WAYLAND_DISPLAY") &&
        !env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {});
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            state.SkipWithError(
                ("did not quit after its first paint: " + program).toStdString().c_str());
            return;
        }
    }
}

void BM_BareWindowFirstPaint(benchmark::State& state) {
    RunToFirstPaint(state, QStringLiteral(TESSELLOR_BINARY_DIR "/bench/bare_window"));
}
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_EditorFirstPaint(benchmark::State& state) {
    RunToFirstPaint(state, QStringLiteral(TESSELLOR_BINARY_DIR "/tessellor"));
}
BENCHMARK(BM_EditorFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // Names as the library reports them, with the options they were registered with.
    return RunWithRatios(argc, argv,
                         {{"BM_EditorFirstPaint/min_time:2.000/real_time",
                           "BM_BareWindowFirstPaint/min_time:2.000/real_time", 1.5}});
}
