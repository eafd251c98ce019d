#pragma once

#include <QString>

// True unless the file is an uncompressed bitmap shorter than its pixel rows need. Qt's
// decoder accepts such a file and leaves the missing rows uninitialised; the desktop's
// loader refuses it, and so do we.
bool BitmapHoldsItsPixels(const QString& path);
