/*
 * Rewrites a name one UTF-16 unit at a time, once its separators are native, replacing each unit
 * NeedsEscape picks with Escape's text.
 */
#include "platform/shown_name.h"

#include <QDir>

namespace {

bool NeedsEscape(char16_t c) {
    // Surrogates lie outside these ranges, so a character beyond U+FFFF keeps both its halves.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

QString Escape(char16_t c) {
    switch (c) {
        case u'\n':
            return QStringLiteral("\\n");
        case u'\r':
            return QStringLiteral("\\r");
        case u'\t':
            return QStringLiteral("\\t");
        default:
            return QStringLiteral("\\u") +
                   QStringLiteral("%1").arg(unsigned(c), 4, 16, QLatin1Char('0')).toUpper();
    }
}

}  // namespace

QString ShownFileName(const QString& name) {
    const QString native = QDir::toNativeSeparators(name);
    QString shown;
    shown.reserve(native.size());
    for (const QChar c : native) {
        if (NeedsEscape(c.unicode()))
            shown += Escape(c.unicode());
        else
            shown += c;
    }
    return shown;
}
