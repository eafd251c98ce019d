#include "platform/warm_up_threads.h"

#include <system_error>
#include <utility>

std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

CWarmUpThreads::CWarmUpThreads(WarmUpStarter start) : m_start(std::move(start)) {}

CWarmUpThreads::~CWarmUpThreads() { Join(); }

void CWarmUpThreads::Join() {
    for (std::thread& thread : m_threads)
        if (thread.joinable()) thread.join();
}

bool CWarmUpThreads::Run(std::function<void()> work) {
    // The slot is made first, so a started thread always has an owner that joins it.
    m_threads.emplace_back();
    try {
        m_threads.back() = m_start(std::move(work));
        return true;
    } catch (const std::system_error&) {
        m_threads.pop_back();
        return false;
    }
}
