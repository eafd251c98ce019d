/*
 * Hands document states to one background thread through a single slot, so a newer job replaces
 * one that has not begun. Submit and Discard fill the slot under the mutex and wake Run, which
 * passes it to DoPending; without a thread they call DoPending themselves. Flush sleeps until the
 * slot is empty and no job is in progress.
 */
#include "core/journal/journal_writer.h"

#include <system_error>
#include <utility>

CJournalWriter::CJournalWriter(std::string folder, std::string name,
                               std::function<void(const std::string&)> onFailure)
    : m_file(std::move(folder), std::move(name)), m_onFailure(std::move(onFailure)) {
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // Without a thread every job runs inline, on the caller's thread.
    }
}

CJournalWriter::~CJournalWriter() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void CJournalWriter::Submit(const CTessellorDoc& doc, const std::string& chipSheetPath,
                            int64_t editTimeMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    CaptureJournalState(doc, chipSheetPath, editTimeMs, m_pending);
    m_job = Job::Write;
    if (!m_thread.joinable()) return DoPending(lock);
    lock.unlock();
    m_wake.notify_one();
}

void CJournalWriter::Discard() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_job = Job::Remove;
    if (!m_thread.joinable()) return DoPending(lock);
    lock.unlock();
    m_wake.notify_one();
}

bool CJournalWriter::Flush() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_job == Job::None && !m_busy; });
    return m_lastOk;
}

void CJournalWriter::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_job != Job::None || m_stop; });
        if (m_job == Job::None) return;  // stopped with nothing left to do
        DoPending(lock);
    }
}

void CJournalWriter::DoPending(std::unique_lock<std::mutex>& lock) {
    // Emptying the slot before the lock is released lets a job submitted during the write stay
    // queued for the next pass.
    const Job job = std::exchange(m_job, Job::None);
    // Moves, not copies: each side keeps its storage for the next edit.
    if (job == Job::Write) std::swap(m_pending, m_working);
    // Set while still locked, so Flush cannot see an empty slot and return before the file work
    // has ended.
    m_busy = true;
    lock.unlock();

    bool ok = true;
    if (job == Job::Write) {
        ok = m_file.WriteAndTrade(m_working);
        if (!ok && m_onFailure) m_onFailure(m_file.ErrorString());
    } else if (job == Job::Remove) {
        m_file.Remove();
    }

    lock.lock();
    m_busy = false;
    // A removal counts as success, so it clears the result of an earlier failed write.
    m_lastOk = ok;
    if (m_job == Job::None) m_done.notify_all();
}
