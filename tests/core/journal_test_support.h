#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/journal/journal_reader.h"
#include "core/journal/journal_state.h"
#include "doc_temp_dir.h"

inline CJournalState JournalTestState(uint32_t w, uint32_t h, uint16_t fill = 0) {
    CJournalState s;
    s.width = w;
    s.height = h;
    s.cells.assign((size_t(w) + 1) * (h + 1), fill);
    s.title = "無題";
    s.editTimeMs = 1;
    return s;
}

inline CJournalReadResult ReadJournalFile(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadAll(path);
    return ReadJournal(bytes.data(), bytes.size());
}

// Whether someone else holds the lock on the file at path.
inline bool LockedByOthers(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

// A lock held as another process would hold it, on a descriptor of its own.
class CHeldLock {
public:
    explicit CHeldLock(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (m_fd >= 0) ::flock(m_fd, LOCK_EX | LOCK_NB);
    }
    ~CHeldLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    CHeldLock(const CHeldLock&) = delete;
    CHeldLock& operator=(const CHeldLock&) = delete;

private:
    int m_fd;
};
