/*
 * Replaces an output file whole or not at all, and reports refusals on stderr with exit status 1.
 */
#include "cli/tmx/output_file.h"

#include <QSaveFile>
#include <QString>
#include <cstdio>

bool WriteOutputFile(const std::string& path, const QByteArray& bytes, std::string& error) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = "cannot write: " + file.errorString().toStdString();
        return false;
    }
    // The bytes reach the real path only on commit, so a short write leaves an existing file as it
    // was.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error = "cannot write: " + file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    return true;
}

int Refuse(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "tessellor-cli: %s: %s\n", file.c_str(), reason.c_str());
    return 1;
}
