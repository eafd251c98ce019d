#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/journal/journal_file.h"
#include "core/journal/journal_state.h"

class CTessellorDoc;

// Keeps one editor's journal off the GUI thread. Submit only copies the document's walk range
// and settings into a pending slot; one writer thread, joined by the destructor, writes the
// latest pending state (earlier ones that queued meanwhile are skipped) and syncs it. Where
// the thread cannot start, the work is done inline. Nothing a job throws leaves the writer:
// it is a failed write like any other, so the editor never ends for its journal.
class CJournalWriter {
public:
    using FailureHandler = std::function<void(const std::string&)>;

    // onFailure is called, on the writer's thread, with the reason of each failed write.
    CJournalWriter(std::string folder, std::string name, FailureHandler onFailure);
    // Writes a dead editor's journal, whose lock is handed over, as this editor's own.
    CJournalWriter(std::string folder, std::string name, CJournalLock lock,
                   FailureHandler onFailure);
    // Finishes what is pending, then stops the thread; the file is left as it is.
    ~CJournalWriter();
    CJournalWriter(const CJournalWriter&) = delete;
    CJournalWriter& operator=(const CJournalWriter&) = delete;

    // An edit just finished: journal the document as it now is. Never throws, for it is
    // called from the document's SetModifiedFlag.
    void Submit(const CTessellorDoc& doc, const std::string& chipSheetPath,
                int64_t editTimeMs) noexcept;
    // The work is safe or thrown away: remove the journal.
    void Discard();
    // Waits until everything submitted so far is done; true when the last write succeeded.
    bool Flush();

    // The journal's path; only while nothing is pending, since a write may rename it.
    const std::string& Path() const { return m_file.Path(); }

private:
    enum class Job { None, Write, Remove };

    void Start();
    void Run();
    // Does the pending job; called with the lock held, which it lets go while writing.
    void DoPending(std::unique_lock<std::mutex>& lock);
    // The job itself; false, with the reason, for a failed write or anything thrown.
    bool DoJob(Job job, std::string& reason) noexcept;
    void Report(const std::string& reason) noexcept;

    CJournalFile m_file;  // touched only by whoever does the jobs
    FailureHandler m_onFailure;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    Job m_job = Job::None;
    bool m_busy = false;
    bool m_stop = false;
    bool m_lastOk = true;
    CJournalState m_pending;
    CJournalState m_working;  // the writer's copy; swapped with m_pending, never reallocated
    std::thread m_thread;     // not joinable when it could not start
};
