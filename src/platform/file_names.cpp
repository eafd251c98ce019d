/*
 * Finds out whether a file name held as a QString still leads to the same bytes on disk. For a
 * URL, LocalFileOfUrl compares the bytes directly; for a dialog's text, MayNameAnotherFile
 * searches the folders along the path for a lookalike.
 */
#include "platform/file_names.h"

#include <dirent.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <memory>

namespace {

// A folder that cannot be opened counts as holding no twin.
bool FolderHoldsTwin(const QByteArray& folder, const QString& part, const QByteArray& bytes) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.constData()), ::closedir);
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (name != bytes && QFile::decodeName(name) == part) return true;
    }
    return false;
}

}  // namespace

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

bool MayNameAnotherFile(const QString& path) {
    // Without U+FFFD nothing was lost in decoding, so no folder is read.
    if (!path.contains(QChar::ReplacementCharacter)) return false;
    const QStringList parts =
        QFileInfo(path).absoluteFilePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QByteArray folder("/");
    for (const QString& part : parts) {
        const QByteArray bytes = QFile::encodeName(part);
        if (part.contains(QChar::ReplacementCharacter) && FolderHoldsTwin(folder, part, bytes))
            return true;
        // Descends by the encoded bytes: for "/a/b" the folders searched are "/" and then "/a/".
        folder += bytes + '/';
    }
    return false;
}

QString UndecodableNameReason() {
    return QStringLiteral(
        "ファイル名に UTF-8 として読めないバイトがあり、同じに見える別のファイルと区別できません。"
        "ファイル名を変えてください。");
}
