#pragma once
// The end of a start-up as the start-up benchmark times it: the program prints the steady
// clock's reading once its first frame has reached the screen, and quits. The benchmark
// subtracts the reading it took before starting the program, so neither the program's
// teardown nor its exit is counted.
#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>
#include <cstdio>

inline void PrintFirstFrameTime() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf(
        "first-frame-ns %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

// For a paint of the program's only window: the reading is taken once the paint has reached
// the screen.
inline void QuitAfterThisPaint() {
    QMetaObject::invokeMethod(
        qApp,
        [] {
            PrintFirstFrameTime();
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}
