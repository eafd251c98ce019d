#include "cli/tmx/image_path.h"

#include <QDir>
#include <QFileInfo>

// The folder the output lands in: the writer follows a link to its target, so a link is
// resolved as a whole; a file yet to be made lives in its folder's real place.
static QString RealOutputFolder(const QString& out) {
    const QFileInfo info(out);
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty()) return QFileInfo(target).absolutePath();
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    return folder.isEmpty() ? info.absolutePath() : folder;
}

static QString RealFilePath(const QString& file) {
    const QFileInfo info(file);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? info.absoluteFilePath() : real;
}

std::string RelativeImagePath(const std::string& chips, const std::string& out) {
    const QDir outDir(RealOutputFolder(QString::fromStdString(out)));
    const QString image = RealFilePath(QString::fromStdString(chips));
    return QDir::fromNativeSeparators(outDir.relativeFilePath(image)).toStdString();
}
