/*
 * Turns a path into the bytes used for file access or into a document title, and gathers from the
 * resources the texts the document manager is built with.
 */
#include "gui/doc/doc_strings.h"

#include <QFile>
#include <QFileInfo>

#include "res/command_ids.h"
#include "res/strings.h"

std::string FileSystemPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Keeps what follows the last slash, extension included: /maps/a.map gives a.map, while a path
// ending in a slash gives an empty title.
std::string TitleOfPath(const QString& path) { return QFileInfo(path).fileName().toStdString(); }

CDocStrings DocTypeStrings() {
    CDocStrings texts;
    texts.untitled = LoadResString(AFX_IDS_UNTITLED);
    // The filter and extension are picked by field through DocString; the other texts each have
    // their own string id.
    texts.filter = DocString(DocStringField::FilterName);
    texts.extension = DocString(DocStringField::FilterExt);
    texts.askToSave = LoadResString(AFX_IDP_ASK_TO_SAVE);
    texts.changedOnDisk = LoadResString(IDS_CHANGED_ON_DISK);
    texts.cannotOpen = LoadResString(IDS_CANNOT_OPEN);
    texts.cannotSave = LoadResString(IDS_CANNOT_SAVE);
    texts.imageNotMap = LoadResString(IDS_IMAGE_NOT_MAP);
    texts.folder = LoadResString(IDS_OPEN_FOLDER);
    texts.notRegularFile = LoadResString(IDS_OPEN_NOT_REGULAR_FILE);
    texts.tooShort = LoadResString(IDS_OPEN_TOO_SHORT);
    texts.tooLarge = LoadResString(IDS_OPEN_TOO_LARGE);
    texts.unreadable = LoadResString(IDS_OPEN_UNREADABLE);
    texts.unwritable = LoadResString(IDS_SAVE_UNWRITABLE);
    texts.noPipeReader = LoadResString(IDS_NO_PIPE_READER);
    texts.folderNotWritable = LoadResString(IDS_SAVE_FOLDER_NOT_WRITABLE);
    texts.undecodableName = LoadResString(IDS_UNDECODABLE_NAME);
    return texts;
}
