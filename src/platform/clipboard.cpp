#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/x11_selection.h"

namespace {

// How long another program may take to answer before a paste gives up on it; long enough
// for a busy desktop, short enough not to feel frozen.
constexpr int OWNER_ANSWER_MS = 1000;

}  // namespace

bool SetClipboardMapBlock(const QByteArray& block) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    // The clipboard takes the data; a block travels as its only format, no text or image.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(CF_MAPBLOCK_MIME), block);
    clipboard->setMimeData(data, QClipboard::Clipboard);
    return true;
}

ClipboardBlock GetClipboardMapBlock(QByteArray& block) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return ClipboardBlock::Absent;
    if (!clipboard->ownsClipboard()) {
        QByteArray bytes;
        switch (ReadX11Clipboard(CF_MAPBLOCK_MIME, OWNER_ANSWER_MS, bytes)) {
            case SelectionRead::NoOwner:
            case SelectionRead::NotOffered:
                return ClipboardBlock::Absent;
            case SelectionRead::NoAnswer:
                return ClipboardBlock::Unreadable;
            case SelectionRead::Read:
                if (bytes.isEmpty()) return ClipboardBlock::Unreadable;
                block = bytes;
                return ClipboardBlock::Present;
            case SelectionRead::Unavailable:
                break;
        }
    }
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    const QString format = QString::fromLatin1(CF_MAPBLOCK_MIME);
    if (!data || !data->hasFormat(format)) return ClipboardBlock::Absent;
    // Announced by its owner but not delivered (for example a program that went away).
    const QByteArray bytes = data->data(format);
    if (bytes.isEmpty()) return ClipboardBlock::Unreadable;
    block = bytes;
    return ClipboardBlock::Present;
}
