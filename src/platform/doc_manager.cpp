#include "platform/doc_manager.h"

#include <QFile>
#include <QFileInfo>

#include "core/doc/grid.h"
#include "core/doc/map_file.h"
#include "core/doc/tessellor_doc.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/shown_name.h"

namespace {

// The map reader and writer take the name as bytes, so the text is encoded back the way Qt encodes
// file names; a U+FFFD in it would not give the original bytes.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The system's message comes in the locale's encoding, unlike the document's own strings, which
// are read as UTF-8.
QString SystemReason(const MapResult& result) {
    return QString::fromLocal8Bit(result.systemMessage.c_str());
}

// The Open and Save As dialogs offer the document type's filter and extension.
CFileDialogRequest MapFileRequest(bool save, const CDocStrings& strings) {
    CFileDialogRequest request;
    request.save = save;
    request.filter = strings.filter;
    // Drops the leading dot, so ".map" becomes the suffix "map".
    request.defaultSuffix = strings.extension.mid(1);
    return request;
}

}  // namespace

QString CDocManager::OpenFailure(const QString& path, const MapResult& result) const {
    QString reason;
    switch (result.error) {
        case MapError::Image:
            reason = m_strings.imageNotMap.arg(QString::fromLatin1(result.imageFormat));
            break;
        case MapError::Folder:
            reason = m_strings.folder;
            break;
        case MapError::NotRegularFile:
            reason = m_strings.notRegularFile;
            break;
        case MapError::TooShort:
            reason = m_strings.tooShort.arg(result.expectedSize).arg(result.actualSize);
            break;
        case MapError::TooLarge:
            reason = m_strings.tooLarge.arg(result.width).arg(result.height).arg(GRID_SIZE);
            break;
        default:
            reason = m_strings.unreadable.arg(SystemReason(result));
            break;
    }
    return m_strings.cannotOpen.arg(ShownFileName(path), reason);
}

QString CDocManager::SaveFailure(const QString& path, const MapResult& result) const {
    QString reason;
    switch (result.error) {
        case MapError::NoPipeReader:
            reason = m_strings.noPipeReader;
            break;
        case MapError::FolderNotWritable:
            reason = m_strings.folderNotWritable.arg(ShownFileName(QFileInfo(path).path()),
                                                     SystemReason(result));
            break;
        default:
            reason = m_strings.unwritable.arg(SystemReason(result));
            break;
    }
    return m_strings.cannotSave.arg(ShownFileName(path), reason);
}

bool CDocManager::OnFileNew() {
    if (!SaveModified()) return false;
    m_doc.SetPathName(std::string());
    m_doc.SetDiskStamp(CFileStamp());
    m_doc.SetModifiedFlag(false);
    m_doc.SetTitle(m_strings.untitled.toStdString());
    if (m_initialUpdate) m_initialUpdate();
    return true;
}

bool CDocManager::OnFileOpen() {
    const QString path = DialogService().AskFileName(MapFileRequest(false, m_strings));
    if (path.isEmpty()) return false;
    return OpenDocumentFile(path);
}

bool CDocManager::OpenDroppedUrl(const QUrl& url) {
    const CLocalFileName name = LocalFileOfUrl(url);
    if (!name.exact) {
        AfxMessageBox(
            m_strings.cannotOpen.arg(ShownFileName(name.path), m_strings.undecodableName));
        return false;
    }
    // A name of exact bytes may still hold U+FFFD, which the decoded check refuses.
    return OpenDocumentFile(name.path);
}

bool CDocManager::OpenDocumentFile(const QString& path, CNameBytes bytes) {
    const QFileInfo info(path);
    const QString fullPath = info.absoluteFilePath();
    // Refused before the save question: this file will not be opened anyway.
    if (bytes == CNameBytes::Decoded && MayNameAnotherFile(fullPath)) {
        AfxMessageBox(m_strings.cannotOpen.arg(ShownFileName(fullPath), m_strings.undecodableName));
        return false;
    }
    if (!SaveModified()) return false;
    // The reader checks the whole file before it writes, so a refused file changes nothing.
    const MapResult result = m_reader.Load(m_doc, LocalPath(fullPath));
    if (!result.ok()) {
        AfxMessageBox(OpenFailure(fullPath, result));
        return false;
    }
    TakePath(fullPath, result.stamp);
    if (m_invalidateView) m_invalidateView();
    if (m_initialUpdate) m_initialUpdate();
    return true;
}

bool CDocManager::OnFileSave() {
    const QString path = QString::fromStdString(m_doc.GetPathName());
    if (path.isEmpty()) return OnFileSaveAs();
    // The document's own path was opened or saved by these very bytes.
    return DoSave(path, CNameBytes::Exact);
}

bool CDocManager::OnFileSaveAs() {
    CFileDialogRequest request = MapFileRequest(true, m_strings);
    const QString current = QString::fromStdString(m_doc.GetPathName());
    request.initialName = current.isEmpty()
                              ? QString::fromStdString(m_doc.GetTitle()) + m_strings.extension
                              : QFileInfo(current).fileName();
    QString path = DialogService().AskFileName(request);
    if (path.isEmpty()) return false;
    // Whatever dialog answered, a name typed without an extension gets ".map".
    if (QFileInfo(path).suffix().isEmpty()) path += m_strings.extension;
    // Passed on as Decoded, and only after the extension was added, so DoSave checks the name that
    // will really be written.
    return DoSave(path);
}

bool CDocManager::DoSave(const QString& path, CNameBytes bytes) {
    const QFileInfo info(path);
    const QString fullPath = info.absoluteFilePath();
    if (bytes == CNameBytes::Decoded && MayNameAnotherFile(fullPath)) {
        AfxMessageBox(m_strings.cannotSave.arg(ShownFileName(fullPath), m_strings.undecodableName));
        return false;
    }
    if (!MayOverwrite(fullPath)) return false;
    const MapResult result = SaveMapFile(m_doc, LocalPath(fullPath));
    if (!result.ok()) {
        AfxMessageBox(SaveFailure(fullPath, result));
        return false;
    }
    TakePath(fullPath, result.stamp);
    return true;
}

bool CDocManager::MayOverwrite(const QString& fullPath) {
    // Only the document's own file has a stamp to compare; a restored document carries the one
    // its work began from.
    if (fullPath != QString::fromStdString(m_doc.GetPathName())) return true;
    if (!ChangedOnDisk(m_doc.GetDiskStamp(), LocalPath(fullPath))) return true;
    const QString question =
        m_strings.changedOnDisk.arg(ShownFileName(QFileInfo(fullPath).fileName()));
    return AfxMessageBox(question, MsgButtons::YesNo) == MsgResult::Yes;
}

bool CDocManager::SaveModified() {
    if (m_markPendingEdit) m_markPendingEdit();
    if (!m_doc.IsModified()) return true;
    // The file that Yes writes: a chip load or a text export names the caption after its own
    // file, and the question must not seem to offer to save over that one.
    const QString path = QString::fromStdString(m_doc.GetPathName());
    QString name =
        path.isEmpty() ? QString::fromStdString(m_doc.GetTitle()) : QFileInfo(path).fileName();
    if (name.isEmpty()) name = m_strings.untitled;
    switch (AfxMessageBox(m_strings.askToSave.arg(ShownFileName(name)), MsgButtons::YesNoCancel)) {
        case MsgResult::Yes:
            return OnFileSave();
        case MsgResult::No:
            return true;
        default:
            return false;
    }
}

void CDocManager::TakePath(const QString& fullPath, const CFileStamp& stamp) {
    m_doc.SetPathName(fullPath.toStdString());
    m_doc.SetDiskStamp(stamp);
    m_doc.SetModifiedFlag(false);
    m_doc.SetTitle(QFileInfo(fullPath).fileName().toStdString());
}
