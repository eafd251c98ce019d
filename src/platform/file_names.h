#pragma once

#include <QString>

class QUrl;

// Qt decodes a file name's bytes as UTF-8 and turns bytes that are not UTF-8 into U+FFFD, so
// such a name, once a QString, encodes back to other bytes: another file's name, or none.

// Whether a URL names a file on this machine: a file URL without a host or with "localhost".
bool IsLocalFileUrl(const QUrl& url);

// A local file URL's path, and whether encoding that path gives back the URL's own bytes.
struct CLocalFileName {
    QString path;
    bool exact = true;
};
CLocalFileName LocalFileOfUrl(const QUrl& url);

// Whether a decoded path (from a file dialog or a drop) may stand for another file than the one
// the user chose: it holds U+FFFD, which is what undecodable bytes become, so the text cannot
// tell which file's bytes it came from. Nothing on disk is read to find out.
bool MayNameAnotherFile(const QString& path);
