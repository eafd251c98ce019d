// The task runner: every task once, no thread left behind, failures back on the caller.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/tasks/task_runner.h"

namespace {

// Starts threads as the runner would, counting those still alive; refuses after `allowed`.
struct CCountingStart {
    std::atomic<int> alive{0};
    std::atomic<int> started{0};
    // The default is far above the 63 helpers the largest runner here asks for, so a test that
    // leaves it alone never sees a refusal.
    int allowed = 1 << 20;
    bool throwInstead = false;

    // The returned function keeps a pointer to this object, so the object must outlive every run
    // that uses it; the tests declare it before the runner for that reason.
    ThreadStart Start() {
        return [this](std::thread& thread, std::function<void()> body) {
            // A refusal comes before either counter moves, so `started` counts only starts that
            // were let through. With `allowed` at 1 the first call passes and the second is
            // refused or throws.
            if (started >= allowed) {
                if (throwInstead) throw std::runtime_error("no threads here");
                return false;
            }
            ++started;
            // Counted before the thread exists, so the thread's own decrement can't come first.
            // The decrement follows the body, so a count of 0 after a run means every body has
            // returned.
            ++alive;
            return StartStdThread(thread, [this, body = std::move(body)] {
                body();
                --alive;
            });
        };
    }
};

TEST(TaskRunner, RunsManyTinyTasksEachOnceAndLeavesNoThreadBehind) {
    for (const unsigned threads : {1u, 2u, 8u, 64u}) {
        CCountingStart start;
        const CTaskRunner runner(threads, start.Start());
        constexpr size_t COUNT = 100000;
        std::vector<std::atomic<int>> runs(COUNT);
        std::atomic<unsigned> worstWorker{0};
        runner.Run(COUNT, [&](size_t k, unsigned worker) {
            ++runs[k];
            unsigned seen = worstWorker;
            // Raises the shared maximum without a lock: a failed exchange reloads `seen`, and the
            // loop ends once the stored value is at least `worker`.
            while (worker > seen && !worstWorker.compare_exchange_weak(seen, worker)) {
            }
        });
        EXPECT_EQ(start.alive.load(), 0) << threads << " threads";
        // The calling thread works too, as worker 0, so 8 threads means 7 starts and 1 thread
        // means none.
        EXPECT_EQ(start.started.load(), int(threads) - 1) << threads << " threads";
        EXPECT_LT(worstWorker.load(), threads);
        size_t wrong = 0;
        for (const auto& r : runs) wrong += r != 1;
        EXPECT_EQ(wrong, 0u) << threads << " threads";
    }
}

TEST(TaskRunner, JoinsAWorkerStillRunningWhenTheCallersTaskThrows) {
    const CTaskRunner runner(2);
    std::atomic<bool> helperBusy{false}, thrown{false};
    // Not atomic on purpose: reading it in the handler is sound only if the helper was joined
    // before the exception reached the caller.
    bool helperFinished = false;  // on this frame; the helper writes it after the throw
    try {
        runner.Run(2, [&](size_t, unsigned worker) {
            // Neither task can end before the other has begun, so the two must be on different
            // threads and the throw comes while the helper is still busy.
            if (worker == 0) {
                while (!helperBusy) std::this_thread::yield();
                thrown = true;
                throw std::runtime_error("caller's task");
            }
            helperBusy = true;
            while (!thrown) std::this_thread::yield();
            // Holds the helper back after the throw, so a runner that rethrew without joining
            // would reach the handler with the flag still false.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            helperFinished = true;
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "caller's task");
        EXPECT_TRUE(helperFinished);
    }
}

TEST(TaskRunner, RethrowsAHelpersExceptionAndStartsNoTaskAfterIt) {
    // With one thread the tasks run in order on the caller, so the vector needs no lock and must
    // end at the task that threw.
    const CTaskRunner runner(1);
    std::vector<size_t> ran;
    EXPECT_THROW(runner.Run(10,
                            [&](size_t k, unsigned) {
                                ran.push_back(k);
                                if (k == 3) throw std::logic_error("task 3");
                            }),
                 std::logic_error);
    EXPECT_EQ(ran, (std::vector<size_t>{0, 1, 2, 3}));

    // On a helper: the first exception wins, and every thread is joined first.
    CCountingStart start;
    const CTaskRunner helpers(4, start.Start());
    std::atomic<bool> helperThrew{false};
    EXPECT_THROW(helpers.Run(1000,
                             [&](size_t, unsigned worker) {
                                 // The caller holds its task until a helper has failed.
                                 if (worker == 0) {
                                     while (!helperThrew) std::this_thread::yield();
                                     return;
                                 }
                                 // Set before the throw, or the caller's task would spin forever.
                                 // The caller never throws here, so the exception caught must come
                                 // from a helper.
                                 helperThrew = true;
                                 throw std::out_of_range("helper");
                             }),
                 std::out_of_range);
    EXPECT_EQ(start.alive.load(), 0);
}

TEST(TaskRunner, RunsEverythingWithTheThreadsThatCouldStart) {
    struct Case {
        const char* name;
        int allowed;
        bool throwInstead;
    };
    for (const Case& c : {Case{"none start", 0, false}, Case{"one starts", 1, false},
                          Case{"the start throws", 0, true}, Case{"one, then a throw", 1, true}}) {
        CCountingStart start;
        start.allowed = c.allowed;
        start.throwInstead = c.throwInstead;
        const CTaskRunner runner(8, start.Start());
        std::mutex mutex;
        std::set<std::thread::id> threads;
        std::atomic<size_t> done{0};
        runner.Run(5000, [&](size_t, unsigned worker) {
            // Worker numbers stay dense when starts fail: with one helper allowed, only 0 and 1
            // may appear.
            EXPECT_LE(worker, unsigned(c.allowed)) << c.name;
            std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
            ++done;
        });
        EXPECT_EQ(done.load(), 5000u) << c.name;
        // An upper bound, since a helper that starts late may find no task left.
        EXPECT_LE(threads.size(), size_t(c.allowed) + 1) << c.name;
        if (c.allowed == 0) {
            EXPECT_EQ(*threads.begin(), std::this_thread::get_id()) << c.name;
        }
        EXPECT_EQ(start.alive.load(), 0) << c.name;
    }
}

TEST(TaskRunner, SizesItselfFromTheCoresTheProcessMayUse) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    int first = 0;
    while (!CPU_ISSET(first, &saved)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    // Process id 0 means the calling thread, so the pin covers the two measurements that follow.
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned pinned = UsableCores();
    const unsigned threads = CTaskRunner().Threads();
    // Restored before the checks, so the last one also shows that the count is read afresh on each
    // call.
    sched_setaffinity(0, sizeof saved, &saved);
    EXPECT_EQ(pinned, 1u);
    EXPECT_EQ(threads, 1u);
    EXPECT_EQ(UsableCores(), unsigned(CPU_COUNT(&saved)));
}

}  // namespace
