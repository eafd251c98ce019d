#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    const QString format = QString::fromLatin1(CF_MAPBLOCK_MIME);
    if (!data || !data->hasFormat(format)) return ClipboardBlock::Absent;
    // Announced by its owner but not delivered (for example a program that went away).
    const QByteArray bytes = data->data(format);
    if (bytes.isEmpty()) return ClipboardBlock::Unreadable;
    block = bytes;
    return ClipboardBlock::Present;
}
