#pragma once

#include <QString>
#include <string>

#include "platform/doc_manager.h"

// Paths go to the file system in its own encoding; titles are UTF-8 like every document text.
std::string FileSystemPath(const QString& path);
std::string TitleOfPath(const QString& path);

// The document type's texts and the messages of opening and saving, from the resources.
CDocStrings DocTypeStrings();
