#include "platform/parallel_tasks.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>

void RunInParallel(size_t count, const std::function<void(size_t)>& task, int threads) {
    if (count == 0) return;
    // Never more threads than cores: helpers that take turns on one core only add switches.
    const int cores = std::max(QThread::idealThreadCount(), 1);
    const int wanted = threads > 0 ? std::min(threads, cores) : cores;
    const int helpers = int(std::min<size_t>(count, size_t(wanted)) - 1);
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t k = next++; k < count; k = next++) task(k);
    };
    QSemaphore finished;
    int started = 0;
    QThreadPool* pool = QThreadPool::globalInstance();
    for (; started < helpers; ++started)
        if (!pool->tryStart([&] {
                work();
                finished.release();
            }))
            break;
    work();
    // Every helper that started may still hold a task; none outlives this call.
    finished.acquire(started);
}
