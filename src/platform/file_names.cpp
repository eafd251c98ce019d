#include "platform/file_names.h"

#include <QByteArray>
#include <QFile>
#include <QUrl>

bool IsLocalFileUrl(const QUrl& url) {
    return url.isLocalFile() && !url.path().isEmpty() &&
           (url.host().isEmpty() ||
            url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0);
}

CLocalFileName LocalFileOfUrl(const QUrl& url) {
    // The path alone: Qt's local file of a URL with a host is that host's share, "//host/...".
    const QString path = url.path(QUrl::FullyDecoded);
    // For "%FF" the URL's byte is FF, while the decoded path holds U+FFFD and encodes to EF BF BD,
    // so exact is false.
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return {path, QFile::encodeName(path) == bytes};
}

bool MayNameAnotherFile(const QString& path) { return path.contains(QChar::ReplacementCharacter); }
