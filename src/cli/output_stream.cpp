/*
 * Sends a command's bytes down one of two paths chosen once in the constructor: an atomic file, or
 * a stdio stream on a node that already exists. The other methods forward to m_atomic when it is
 * set. Otherwise a null m_direct means that the open or a write failed, or that Commit has run.
 */
#include "cli/output_stream.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/doc/atomic_file.h"

COutputStream::COutputStream(const std::string& path) {
    std::error_code ec;
    // Does not follow links, so a link counts as not regular and is written in place.
    const auto status = std::filesystem::symlink_status(path, ec);
    const bool inPlace =
        !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    if (!inPlace) {
        m_atomic = std::make_unique<CAtomicFile>(path);
        return;
    }
    errno = 0;
    m_direct = std::fopen(path.c_str(), "wb");
    if (!m_direct) m_error = std::strerror(errno ? errno : EIO);
}

COutputStream::~COutputStream() {
    if (m_direct) std::fclose(m_direct);
}

bool COutputStream::IsOpen() const { return m_atomic ? m_atomic->IsOpen() : m_direct != nullptr; }

bool COutputStream::Write(const void* data, size_t size) {
    if (m_atomic) return m_atomic->Write(data, size);
    if (!m_direct) return false;
    if (size != 0 && std::fwrite(data, 1, size, m_direct) != size) {
        m_error = std::strerror(errno ? errno : EIO);
        std::fclose(m_direct);
        // Keeps later calls failing and the destructor from closing twice.
        m_direct = nullptr;
        return false;
    }
    return true;
}

bool COutputStream::Commit() {
    if (m_atomic) return m_atomic->Commit();
    if (!m_direct) return false;
    // Flushed separately so that a flush error is kept over a later close error.
    const bool flushed = std::fflush(m_direct) == 0;
    if (!flushed) m_error = std::strerror(errno ? errno : EIO);
    const bool closed = std::fclose(m_direct) == 0;
    if (flushed && !closed) m_error = std::strerror(errno ? errno : EIO);
    m_direct = nullptr;
    return flushed && closed;
}

std::string COutputStream::ErrorString() const {
    if (m_atomic) return m_atomic->ErrorString();
    return m_error;
}
