#pragma once

#include <functional>
#include <thread>
#include <vector>

// Starts a thread running `work`; throws std::system_error, as std::thread does, where the
// system cannot start one.
using WarmUpStarter = std::function<std::thread(std::function<void()> work)>;
std::thread StartThread(std::function<void()> work);

// The threads of a start-up warm-up: work the GUI thread would otherwise do on first use,
// done beforehand beside it. Best-effort: where a thread cannot start, its work is left to that
// first use. Every thread is joined before the object goes.
class CWarmUpThreads {
public:
    explicit CWarmUpThreads(WarmUpStarter start = StartThread);
    ~CWarmUpThreads();
    CWarmUpThreads(const CWarmUpThreads&) = delete;
    CWarmUpThreads& operator=(const CWarmUpThreads&) = delete;

    // False when no thread could start; the work has not run then.
    bool Run(std::function<void()> work);
    // Waits for every thread started so far.
    void Join();

private:
    WarmUpStarter m_start;
    std::vector<std::thread> m_threads;
};
