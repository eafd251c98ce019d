#include "core/journal/journal_writer.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>
#include <utility>

namespace {

// The reason a job threw, in the words of a failed write.
std::string ThrownReason() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return std::strerror(ENOMEM);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return std::strerror(EIO);
    }
}

}  // namespace

CJournalWriter::CJournalWriter(std::string folder, std::string name, FailureHandler onFailure)
    : m_file(std::move(folder), std::move(name)), m_onFailure(std::move(onFailure)) {
    Start();
}

CJournalWriter::CJournalWriter(std::string folder, std::string name, CJournalLock lock,
                               FailureHandler onFailure)
    : m_file(std::move(folder), std::move(name), std::move(lock)),
      m_onFailure(std::move(onFailure)) {
    Start();
}

void CJournalWriter::Start() {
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
                            int64_t editTimeMs) noexcept {
    std::unique_lock<std::mutex> lock(m_mutex);
    try {
        CaptureJournalState(doc, chipSheetPath, editTimeMs, m_pending);
    } catch (...) {
        // The slot may hold half a copy: it is not written, and the journal keeps the last
        // whole state until the next edit.
        m_lastOk = false;
        const std::string reason = ThrownReason();
        lock.unlock();
        Report(reason);
        return;
    }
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
    const Job job = std::exchange(m_job, Job::None);
    // Swapped, not copied: each side keeps its storage for the next edit.
    if (job == Job::Write) std::swap(m_pending, m_working);
    m_busy = true;
    lock.unlock();

    std::string reason;
    const bool ok = DoJob(job, reason);
    if (!ok) Report(reason);

    lock.lock();
    m_busy = false;
    m_lastOk = ok;
    if (m_job == Job::None) m_done.notify_all();
}

bool CJournalWriter::DoJob(Job job, std::string& reason) noexcept {
    try {
        if (job == Job::Remove) {
            m_file.Remove();
            return true;
        }
        if (job != Job::Write || m_file.Write(m_working)) return true;
        reason = m_file.ErrorString();
    } catch (...) {
        reason = ThrownReason();
    }
    return false;
}

void CJournalWriter::Report(const std::string& reason) noexcept {
    if (!m_onFailure) return;
    try {
        m_onFailure(reason);
    } catch (...) {
        // Nobody is left to tell; the next failure tries again.
    }
}
