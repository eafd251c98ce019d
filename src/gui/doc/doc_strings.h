#pragma once

#include <QString>
#include <string>

// Paths go to the file system in its own encoding; titles are UTF-8 like every document text.
std::string FileSystemPath(const QString& path);
std::string TitleOfPath(const QString& path);
