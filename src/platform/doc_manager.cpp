/*
 * Carries out New, Open, Save and Save As for one document, with the questions and failure
 * messages that go with them. New and Open pass through SaveModified, which may itself run a save;
 * a false from it stops them before they replace anything. OpenDocumentFile and DoSave refuse
 * ambiguous decoded names, then hand the encoded path to the map reader or writer. On success
 * TakePath ties path, title and a cleared modified flag to the file; on failure a message is shown
 * and false goes back to the caller.
 */
#include "platform/doc_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/doc/grid.h"
#include "core/doc/map_file.h"
#include "core/doc/tessellor_doc.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"

namespace {

// The map reader and writer take the name as bytes, so the text is encoded back the way Qt encodes
// file names; a U+FFFD in it would not give the original bytes.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The system's message comes in the locale's encoding, unlike the document's own strings, which
// are read as UTF-8.
QString SystemReason(const MapResult& result) {
    return QString::fromLocal8Bit(result.systemMessage.c_str());
}

QString CannotOpen(const QString& path, const QString& reason) {
    return QStringLiteral("%1 を開けませんでした。\n%2").arg(Shown(path), reason);
}

QString CannotSave(const QString& path, const QString& reason) {
    return QStringLiteral("%1 に保存できませんでした。\n%2").arg(Shown(path), reason);
}

QString OpenFailure(const QString& path, const MapResult& result, const CDocStrings& strings) {
    QString reason;
    switch (result.error) {
        case MapError::Image:
            reason = strings.imageNotMap.arg(QString::fromLatin1(result.imageFormat));
            break;
        case MapError::Folder:
            reason = QStringLiteral("フォルダーはマップとして開けません。");
            break;
        case MapError::NotRegularFile:
            reason = QStringLiteral(
                "通常のファイルではありません (パイプやデバイスなど)。マップとして開けません。");
            break;
        case MapError::TooShort:
            reason = QStringLiteral(
                         "ファイルが短すぎます。%1 バイト必要ですが、%2 バイトしかありません。")
                         .arg(result.expectedSize)
                         .arg(result.actualSize);
            break;
        case MapError::TooLarge:
            reason =
                QStringLiteral(
                    "マップが大きすぎます (幅 %1、高さ %2)。どちらも %3 未満でなければなりません。")
                    .arg(result.width)
                    .arg(result.height)
                    .arg(GRID_SIZE);
            break;
        // Errors without a case of their own are explained by the system's message alone.
        default:
            reason = QStringLiteral("ファイルを読み込めません (%1)。").arg(SystemReason(result));
            break;
    }
    return CannotOpen(path, reason);
}

QString SaveFailure(const QString& path, const MapResult& result, const CDocStrings& strings) {
    const QString reason =
        result.error == MapError::NoPipeReader
            ? strings.noPipeReader
            : QStringLiteral("ファイルを書き込めません (%1)。").arg(SystemReason(result));
    return CannotSave(path, reason);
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

bool CDocManager::OnFileNew() {
    if (!SaveModified()) return false;
    // With an empty path the next Save goes to OnFileSaveAs and asks for a name.
    m_doc.SetPathName(std::string());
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
    // The URL still has the file's bytes, so this comparison settles the matter without searching
    // the folder, and Exact then skips that search in OpenDocumentFile.
    if (!name.exact) {
        AfxMessageBox(CannotOpen(name.path, UndecodableNameReason()));
        return false;
    }
    return OpenDocumentFile(name.path, CNameBytes::Exact);
}

bool CDocManager::OpenDocumentFile(const QString& path, CNameBytes bytes) {
    const QFileInfo info(path);
    const QString fullPath = info.absoluteFilePath();
    // Refused before the save question: this file will not be opened anyway.
    if (bytes == CNameBytes::Decoded && MayNameAnotherFile(fullPath)) {
        AfxMessageBox(CannotOpen(fullPath, UndecodableNameReason()));
        return false;
    }
    // A No leaves the modified flag set, so when the load below fails, the edits are still marked
    // as unsaved.
    if (!SaveModified()) return false;
    // The reader checks the whole file before it writes, so a refused file changes nothing.
    const MapResult result = m_reader.Load(m_doc, LocalPath(fullPath));
    if (!result.ok()) {
        AfxMessageBox(OpenFailure(fullPath, result, m_strings));
        return false;
    }
    // Comes before the callbacks, so the view updates with the new path and title already in
    // place.
    TakePath(fullPath);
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
        AfxMessageBox(CannotSave(fullPath, UndecodableNameReason()));
        return false;
    }
    // A failed write skips TakePath: path, title and modified flag stay, and the false travels
    // back through SaveModified to stop a New or Open.
    const MapResult result = SaveMapFile(m_doc, LocalPath(fullPath));
    if (!result.ok()) {
        AfxMessageBox(SaveFailure(fullPath, result, m_strings));
        return false;
    }
    TakePath(fullPath);
    return true;
}

bool CDocManager::SaveModified() {
    // Has to run before the flag is tested, or a document whose only change is the edit under way
    // would pass as unmodified.
    if (m_markPendingEdit) m_markPendingEdit();
    if (!m_doc.IsModified()) return true;
    // The file that Yes writes: a chip load or a text export names the caption after its own
    // file, and the question must not seem to offer to save over that one.
    const QString path = QString::fromStdString(m_doc.GetPathName());
    QString name =
        path.isEmpty() ? QString::fromStdString(m_doc.GetTitle()) : QFileInfo(path).fileName();
    if (name.isEmpty()) name = m_strings.untitled;
    switch (AfxMessageBox(m_strings.askToSave.arg(name), MsgButtons::YesNoCancel)) {
        case MsgResult::Yes:
            // Without a path this leads on to Save As, so cancelling that dialog also returns
            // false here.
            return OnFileSave();
        case MsgResult::No:
            // The edits are not dropped here and the flag stays set; the caller clears it once it
            // has replaced the document.
            return true;
        default:
            return false;
    }
}

// Stores the path as UTF-8, which OnFileSave and SaveModified read back with fromStdString;
// LocalPath encodes it for the file system only at the time of use.
void CDocManager::TakePath(const QString& fullPath) {
    m_doc.SetPathName(fullPath.toStdString());
    m_doc.SetModifiedFlag(false);
    m_doc.SetTitle(QFileInfo(fullPath).fileName().toStdString());
}
