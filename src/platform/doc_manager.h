#pragma once

#include <QString>
#include <functional>

#include "core/doc/map_file_reader.h"

class CTessellorDoc;

// The framework's side of New, Open, Save and Save As for the one document: dialogs with the
// "Tessel ﾌｧｲﾙ (*.map)" filter, titles and path names, and the failure messages.
class CDocManager {
public:
    explicit CDocManager(CTessellorDoc& doc) : m_doc(doc) {}

    // Called after every successful New and Open: the view's initial update.
    std::function<void()> m_initialUpdate;
    // Called after a load changed the grid: the view's full repaint.
    std::function<void()> m_invalidateView;

    bool OnFileNew();
    bool OnFileOpen();
    // Opens a file by its path (command line, dropped file, Open dialog). A file that cannot
    // be read or is refused shows why and leaves document, title and path as they were.
    bool OpenDocumentFile(const QString& path);
    bool OnFileSave();
    bool OnFileSaveAs();
    // Saves to a path and makes it the document's path and title on success.
    bool DoSave(const QString& path);

private:
    CTessellorDoc& m_doc;
    CMapFileReader m_reader;  // every Open reads through the same buffer
};
