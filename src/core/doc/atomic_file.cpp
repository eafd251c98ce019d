#include "core/doc/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/doc/write_target.h"

namespace {

std::string TempNameFor(const std::string& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return target + ".tmp-" + std::to_string(uint64_t(stamp) & 0xffffff) + "-" +
           std::to_string(counter++) + "-" + std::to_string(attempt);
}

bool SyncToDisk(std::FILE* f) {
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

// A replaced file keeps its permissions, as an in-place save would.
void KeepPermissions(std::FILE* f, const std::string& target) {
#ifndef _WIN32
    struct stat st;
    if (stat(target.c_str(), &st) == 0) (void)fchmod(fileno(f), st.st_mode & 07777);
#else
    (void)f;
    (void)target;
#endif
}

}  // namespace

CAtomicFile::CAtomicFile(const std::string& target) {
    WriteTarget resolved = ResolveWriteTarget(target);
    if (!resolved.error.empty()) {
        m_error = resolved.error;
        return;
    }
    m_target = std::move(resolved.path);
    m_inPlace = resolved.inPlace;
    if (m_inPlace)
        OpenInPlace();
    else
        OpenTemporary();
}

void CAtomicFile::OpenTemporary() {
    // "x" never opens a file that is already there, so two saves cannot share a temp file.
    for (unsigned attempt = 0; attempt < 16 && !m_file; ++attempt) {
        m_temp = TempNameFor(m_target, attempt);
        errno = 0;
        m_file = std::fopen(m_temp.c_str(), "wbx");
        if (!m_file && errno != EEXIST) break;
    }
    if (!m_file) {
        m_error = std::strerror(errno ? errno : EIO);
        m_temp.clear();
        return;
    }
    KeepPermissions(m_file, m_target);
}

void CAtomicFile::OpenInPlace() {
    errno = 0;
    m_file = std::fopen(m_target.c_str(), "wb");
    if (!m_file) m_error = std::strerror(errno ? errno : EIO);
}

CAtomicFile::~CAtomicFile() { Discard(); }

bool CAtomicFile::Write(const void* data, size_t size) {
    if (!m_file) return false;
    if (size == 0) return true;
    if (std::fwrite(data, 1, size, m_file) != size) {
        Fail();
        return false;
    }
    return true;
}

bool CAtomicFile::Commit() {
    if (!m_file) return false;
    // A device or a pipe has nothing to sync and nothing to rename; a full one fails the flush.
    if (!FlushAndClose(!m_inPlace)) return false;
    if (m_inPlace) return true;
    std::error_code ec;
    std::filesystem::rename(m_temp, m_target, ec);
    if (ec) {
        m_error = ec.message();
        Discard();
        return false;
    }
    m_temp.clear();
    return true;
}

bool CAtomicFile::FlushAndClose(bool sync) {
    errno = 0;
    if (std::fflush(m_file) != 0 || (sync && !SyncToDisk(m_file))) {
        Fail();
        return false;
    }
    const int closed = std::fclose(m_file);
    m_file = nullptr;
    if (closed != 0) {
        m_error = std::strerror(errno ? errno : EIO);
        Discard();
        return false;
    }
    return true;
}

void CAtomicFile::Fail() {
    if (m_error.empty()) m_error = std::strerror(errno ? errno : EIO);
    Discard();
}

void CAtomicFile::Discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty()) {
        std::remove(m_temp.c_str());
        m_temp.clear();
    }
}
