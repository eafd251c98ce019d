/*
 * Converts Qt paths into the std::string forms the document code takes.
 */
#include "gui/doc/doc_strings.h"

#include <QFile>
#include <QFileInfo>

std::string FileSystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Drops the directory: /maps/town.map gives town.map.
std::string TitleOfPath(const QString& path) { return QFileInfo(path).fileName().toStdString(); }
