#include "core/journal/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/doc/temp_file.h"
#include "core/journal/journal_folder.h"
#include "core/journal/journal_format.h"

namespace {

bool WriteAllAt(int fd, const uint8_t* data, size_t size, uint64_t offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= size_t(n);
        offset += uint64_t(n);
    }
    return true;
}

// The journal's folder, open for the calls that name files in it, closed when it goes.
class CFolder {
public:
    explicit CFolder(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~CFolder() {
        if (m_fd >= 0) ::close(m_fd);
    }
    CFolder(const CFolder&) = delete;
    CFolder& operator=(const CFolder&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

bool SyncData(int fd) {
#if defined(__APPLE__)
    return ::fsync(fd) == 0;
#else
    return ::fdatasync(fd) == 0;
#endif
}

}  // namespace

CJournalFile::CJournalFile(std::string folder, std::string name)
    : m_folder(std::move(folder)), m_name(std::move(name)) {
    m_path = (std::filesystem::path(m_folder) / m_name).string();
}

CJournalFile::~CJournalFile() { Close(); }

void CJournalFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    m_inStep = false;
}

bool CJournalFile::Fail() {
    m_error = std::strerror(errno);
    return false;
}

bool CJournalFile::Write(const CJournalState& state) {
    const bool written = m_inStep ? Append(state) : Rewrite(state);
    if (written) m_written = state;
    return written;
}

bool CJournalFile::WriteAndTrade(CJournalState& state) {
    const bool written = m_inStep ? Append(state) : Rewrite(state);
    if (written) std::swap(m_written, state);
    return written;
}

// Writes m_buffer at offset and syncs it; a failure leaves the next write a whole new file.
bool CJournalFile::WriteSynced(uint64_t offset) {
    if (!WriteAllAt(m_fd, m_buffer.data(), m_buffer.size(), offset) || !SyncData(m_fd)) {
        m_inStep = false;
        return false;
    }
    m_size = std::max(m_size, offset + m_buffer.size());
    return true;
}

bool CJournalFile::Append(const CJournalState& state) {
    m_buffer.clear();
    AppendEditRecord(m_written, state, m_generation, m_buffer);
    if (m_regionUsed + m_buffer.size() > m_regionSize) return TurnOver(state);
    const uint64_t at = JOURNAL_HEADER_SIZE + uint64_t(m_region) * m_regionSize + m_regionUsed;
    if (!WriteSynced(at)) return Fail();
    m_regionUsed += m_buffer.size();
    return true;
}

// The current region is full: a snapshot of the next generation goes over the other one. Until
// it is synced whole, a reader still takes the current region's chain.
bool CJournalFile::TurnOver(const CJournalState& state) {
    m_buffer.clear();
    AppendSnapshotRecord(state, m_generation + 1, m_buffer);
    if (m_buffer.size() > m_regionSize) return Rewrite(state);
    const int other = 1 - m_region;
    if (!WriteSynced(JOURNAL_HEADER_SIZE + uint64_t(other) * m_regionSize)) return Fail();
    m_region = other;
    m_regionUsed = m_buffer.size();
    ++m_generation;
    return true;
}

bool CJournalFile::Rewrite(const CJournalState& state) {
    const uint32_t regionSize = JournalRegionSize(state);
    m_buffer.clear();
    AppendJournalHeader(regionSize, m_buffer);
    AppendSnapshotRecord(state, 1, m_buffer);
    // The folder is made with the first journal, so an editor that never edits makes nothing.
    if (m_fd < 0 && !MakeJournalFolder(m_folder)) return Fail();
    const CFolder folder(m_folder);
    if (folder.Fd() < 0) return Fail();
    TempFile temp = OpenTempFile(folder.Fd(), m_name);
    if (temp.fd < 0) return Fail();
    const auto drop = [&temp, &folder] {
        const int error = errno;
        ::close(temp.fd);
        if (!temp.name.empty()) ::unlinkat(folder.Fd(), temp.name.c_str(), 0);
        errno = error;
    };
    // Named only once it is whole, so a reader never takes a half-made journal for a dead one.
    if (::fchmod(temp.fd, 0600) != 0 || !WriteAllAt(temp.fd, m_buffer.data(), m_buffer.size(), 0) ||
        !SyncData(temp.fd) || !NameTempFile(temp, folder.Fd(), m_name) ||
        ::renameat(folder.Fd(), temp.name.c_str(), folder.Fd(), m_name.c_str()) != 0) {
        drop();
        return Fail();
    }
    SyncFolder(folder.Fd());
    if (m_fd >= 0) ::close(m_fd);
    m_fd = temp.fd;
    m_size = m_buffer.size();
    m_regionSize = regionSize;
    m_region = 0;
    m_regionUsed = m_buffer.size() - JOURNAL_HEADER_SIZE;
    m_generation = 1;
    m_inStep = true;
    return true;
}

void CJournalFile::Remove() {
    if (m_fd < 0) return;
    ::unlink(m_path.c_str());
    const CFolder folder(m_folder);
    if (folder.Fd() >= 0) SyncFolder(folder.Fd());
    Close();
}
