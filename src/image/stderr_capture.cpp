/*
 * Points descriptor 2 at a temporary file on construction; Finish puts the saved descriptor back
 * and reads the file into m_text. The destructor calls Finish too, and a repeated call finds
 * m_saved at -1 and returns the same text.
 */
#include "image/stderr_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

CStderrCapture::CStderrCapture() {
    std::fflush(stderr);
    FILE* file = std::tmpfile();
    if (!file) return;
    m_file = ::dup(::fileno(file));
    std::fclose(file);
    if (m_file < 0) return;
    // The copy gets number 3 or higher, clear of the standard streams, and is closed in any
    // program started by exec.
    m_saved = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (m_saved < 0 || ::dup2(m_file, 2) < 0) {
        if (m_saved >= 0) ::close(m_saved);
        m_saved = -1;
    }
}

CStderrCapture::~CStderrCapture() { Finish(); }

std::string CStderrCapture::Finish() {
    if (m_saved >= 0) {
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
        char buffer[512];
        ssize_t got = 0;
        off_t at = 0;
        // pread takes its own offset, so it does not matter that the writes left the file's
        // position at the end.
        while ((got = ::pread(m_file, buffer, sizeof buffer, at)) > 0 && m_text.size() < 4096) {
            m_text.append(buffer, size_t(got));
            at += got;
        }
        while (!m_text.empty() && (m_text.back() == '\n' || m_text.back() == '\r'))
            m_text.pop_back();
    }
    if (m_file >= 0) ::close(m_file);
    m_file = -1;
    return m_text;
}
