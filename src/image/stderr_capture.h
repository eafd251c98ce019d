#pragma once

#include <string>

// Catches what is written to the standard error stream while it lives, so that a library that
// prints its own complaints there (libpng and Qt's image readers do) cannot add lines to the
// one the program gives.
// Meant for the GUI thread or the command-line tool's main thread: another thread's writes in
// that time are caught too.
class CStderrCapture {
public:
    CStderrCapture();
    ~CStderrCapture();
    CStderrCapture(const CStderrCapture&) = delete;
    CStderrCapture& operator=(const CStderrCapture&) = delete;

    // What was written so far, without a trailing line break; the stream is left as it was.
    std::string Finish();

private:
    int m_saved = -1;  // the original descriptor 2, or -1 when nothing is caught
    int m_file = -1;   // an unnamed temporary file: unlike a pipe, a long text cannot block
    std::string m_text;
};
