#pragma once

#include <QString>
#include <functional>
#include <utility>

#include "core/doc/map_file_reader.h"

class CTessellorDoc;
class QUrl;

// Whether a path's text is known to encode back to the file's own bytes (a command line or a
// dropped URL, checked), or is a dialog's decoded text.
enum class CNameBytes { Decoded, Exact };

// The texts of the document type, from the application's document string, and the messages
// of opening and saving, from the program's resources.
struct CDocStrings {
    QString untitled;  // the title of a document without a file, e.g. "無題"
    QString filter;  // the Open and Save As dialogs' file type, e.g. "Tessel ﾌｧｲﾙ (*.map)"
    QString extension;  // added to a name typed without one, with its dot: ".map"
    QString askToSave;  // the save question, %1 the title: "%1 への変更を保存しますか？"
    QString changedOnDisk;      // asked before Save overwrites a file changed since, %1 its name
    QString cannotOpen;         // %1 the file, %2 why (one of the reasons below)
    QString cannotSave;         // %1 the file, %2 why
    QString imageNotMap;        // why an image is refused as a map, %1 its format
    QString folder;             // why a folder is refused
    QString notRegularFile;     // why a pipe or a device is refused
    QString tooShort;           // %1 the bytes needed, %2 those present
    QString tooLarge;           // %1 the width, %2 the height, %3 the limit
    QString unreadable;         // %1 the system's reason
    QString unwritable;         // %1 the system's reason
    QString noPipeReader;       // why a save to a pipe nobody reads is refused
    QString folderNotWritable;  // %1 the folder that cannot take the temporary, %2 the reason
    QString undecodableName;    // why a name that may stand for another file is refused
};

// The framework's side of New, Open, Save and Save As for the one document: dialogs with the
// document type's filter, titles and path names, and the failure messages.
class CDocManager {
public:
    CDocManager(CTessellorDoc& doc, CDocStrings strings)
        : m_doc(doc), m_strings(std::move(strings)) {}

    // Called after every successful New and Open: the view's initial update.
    std::function<void()> m_initialUpdate;
    // Called after a load changed the grid: the view's full repaint.
    std::function<void()> m_invalidateView;
    // Called before the save question: marks an edit still under way (a key pressed while a
    // stroke is drawn), so the question knows of it.
    std::function<void()> m_markPendingEdit;

    // New and every open first offer to save a modified document; a Cancel, or a save that
    // fails or is cancelled, ends them with nothing changed.
    bool OnFileNew();
    bool OnFileOpen();
    // Opens a file by its path (command line, dropped file, Open dialog). A file that cannot
    // be read or is refused shows why and leaves document, title and path as they were.
    // A decoded name that may stand for another file (bytes that are not UTF-8, which a
    // QString cannot carry, so it holds U+FFFD) is refused with a message, never opened or
    // written.
    bool OpenDocumentFile(const QString& path, CNameBytes bytes = CNameBytes::Decoded);
    // A dropped file, by its URL's own bytes.
    bool OpenDroppedUrl(const QUrl& url);
    // Save asks before it overwrites a file that changed on disk since the document last read
    // or wrote it; No cancels the save.
    bool OnFileSave();
    bool OnFileSaveAs();
    // Saves to a path and makes it the document's path and title on success; a decoded name
    // that may stand for another file is refused, as in OpenDocumentFile.
    bool DoSave(const QString& path, CNameBytes bytes = CNameBytes::Decoded);
    // Asks whether to save a modified document, named by its file (by its title without one):
    // Yes saves (Save As without a file), No goes on. False when the caller must stop:
    // Cancel, or a save that failed or was cancelled.
    bool SaveModified();

private:
    // A successful open or save: the document now belongs to that file, as it now is.
    void TakePath(const QString& fullPath, const CFileStamp& stamp);
    // False when the document's own file changed on disk and the user chose not to overwrite.
    bool MayOverwrite(const QString& fullPath);
    QString OpenFailure(const QString& path, const MapResult& result) const;
    QString SaveFailure(const QString& path, const MapResult& result) const;

    CTessellorDoc& m_doc;
    CDocStrings m_strings;
    CMapFileReader m_reader;  // every Open reads through the same buffer
};
