/*
 * Spreads numbered tasks over the calling thread and short-lived helpers. Run starts the helpers
 * and then works beside them, and Work claims indices from a shared counter until they run out or
 * a task fails. The first exception waits in the shared state until the joins are done.
 * UsableCores supplies the thread limit when the caller gives 0.
 */
#include "core/tasks/task_runner.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <mutex>
#include <system_error>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

bool StartStdThread(std::thread& thread, std::function<void()> body) {
    try {
        thread = std::thread(std::move(body));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

unsigned UsableCores() {
#if defined(__linux__)
    // The set grows until it holds every CPU the kernel knows of.
    for (int cpus = 1024; cpus <= (1 << 20); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(size_t(cpus));
        if (!set) break;
        const size_t size = CPU_ALLOC_SIZE(size_t(cpus));
        const bool read = sched_getaffinity(0, size, set) == 0;
        const int count = read ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (read) return unsigned(std::max(count, 1));
        // EINVAL means the set is too small for the kernel's mask, so 1024 is followed by 2048 and
        // so on; another error ends the search and leaves the answer to hardware_concurrency.
        if (errno != EINVAL) break;
    }
#endif
    return std::max(std::thread::hardware_concurrency(), 1u);
}

CTaskRunner::CTaskRunner(unsigned threads, ThreadStart start)
    : m_threads(threads ? threads : UsableCores()), m_start(std::move(start)) {}

namespace {

// What the threads of one Run share; it lives on the caller's frame until all are joined.
struct CRunState {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::exception_ptr error;

    void Fail() {
        std::lock_guard<std::mutex> lock(mutex);
        if (!error) error = std::current_exception();
        failed = true;
    }
};

void Work(CRunState& state, size_t count, const std::function<void(size_t, unsigned)>& task,
          unsigned worker) {
    try {
        while (!state.failed) {
            // The atomic increment gives each index to one thread. Threads that find no work still
            // advance the counter: 3 tasks on 2 threads leave it at 5.
            const size_t k = state.next++;
            if (k >= count) return;
            task(k, worker);
        }
    } catch (...) {
        state.Fail();
    }
}

}  // namespace

void CTaskRunner::Run(size_t count, const std::function<void(size_t, unsigned)>& task) const {
    if (count == 0) return;
    CRunState state;
    // The caller is one of the workers, so 8 threads and 3 tasks need 2 helpers. Both numbers are
    // at least 1 here, so the subtraction cannot wrap.
    const size_t helpers = std::min<size_t>(m_threads, count) - 1;
    std::vector<std::thread> started;
    // Reserved before a helper runs: a push_back that threw later would destroy joinable threads,
    // which terminates the process.
    started.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) {
        const unsigned worker = unsigned(started.size() + 1);
        std::thread thread;
        bool ok = false;
        try {
            ok = m_start(thread,
                         [&state, count, &task, worker] { Work(state, count, task, worker); });
        } catch (...) {
        }
        // A thread that runs is joined below, whatever the start reported.
        if (thread.joinable()) started.push_back(std::move(thread));
        if (!ok) break;
    }
    // Work catches what a task throws, so the joins below are reached while state is still alive.
    Work(state, count, task, 0);
    for (std::thread& thread : started) thread.join();
    if (state.error) std::rethrow_exception(state.error);
}
