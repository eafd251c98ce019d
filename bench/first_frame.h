#pragma once
// The end of a start-up as the start-up benchmark times it: once the paint that calls this has
// reached the screen, the program prints the steady clock's reading and quits. The benchmark
// subtracts the reading it took before starting the program, so neither the program's
// teardown nor its exit is counted.
#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>
#include <cstdio>

inline void QuitAfterThisPaint() {
    // Queued, so this paint still reaches the screen. exit() rather than quit(), which would
    // ask the windows to close and so raise the editor's exit question.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("first-frame-ns %lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}
