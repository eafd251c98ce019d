#pragma once

#include <cstddef>
#include <functional>
#include <thread>

// Starts `thread` running body; false when the system would not start one.
using ThreadStart = std::function<bool(std::thread& thread, std::function<void()> body)>;

// std::thread, with its refusal (std::system_error) answered by false.
bool StartStdThread(std::thread& thread, std::function<void()> body);

// The cores this process may run on (its affinity mask), at least 1. The machine may have
// more: a process pinned to two cores gains nothing from a third thread.
unsigned UsableCores();

// The one way work is spread over threads: the calling thread and helpers that live only for
// one Run, so no thread ever outlives the call that needed it.
class CTaskRunner {
public:
    // At most `threads` threads, the calling one included (0: one a usable core).
    explicit CTaskRunner(unsigned threads = 0, ThreadStart start = StartStdThread);

    unsigned Threads() const { return m_threads; }

    // Runs task(k, worker) once for each k below count, taken in order of k by the calling
    // thread (worker 0) and its helpers (1 up to Threads() - 1), so a caller can keep one set
    // of buffers a worker. Returns only when every helper has been joined. When a task throws,
    // no further task is started and the first exception is rethrown here once all have
    // stopped; tasks that wait on each other must wake their waiters themselves first. A
    // helper that cannot be started leaves its share to the others, down to the calling
    // thread alone.
    void Run(size_t count, const std::function<void(size_t task, unsigned worker)>& task) const;

private:
    unsigned m_threads;
    ThreadStart m_start;
};
