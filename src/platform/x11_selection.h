#pragma once

#include <QByteArray>

enum class SelectionRead {
    Unavailable,  // not on X11: ask the toolkit's clipboard instead
    NoOwner,      // nobody holds the clipboard
    NotOffered,   // its owner offers no data of the format
    NoAnswer,     // its owner did not answer in time, or refused the data it offered
    Read,
};

// Reads the X11 clipboard in one format (a MIME type) from whichever client owns it, on a
// connection of its own, waiting at most waitMs for each answer of the owner; Qt's own
// clipboard would wait five seconds for an owner that never answers.
SelectionRead ReadX11Clipboard(const char* format, int waitMs, QByteArray& bytes);
