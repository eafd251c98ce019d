#include "platform/dialog_units.h"

#include <QFontMetrics>
#include <cstdint>

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return 0;
    const int64_t product = int64_t(number) * numerator;
    const int64_t half = (denominator < 0 ? -int64_t(denominator) : int64_t(denominator)) / 2;
    // Away from zero: push the product's magnitude by half the divisor before truncating.
    const int64_t rounded = product >= 0 ? product + half : product - half;
    return int(rounded / denominator);
}

CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average over the Latin letters, rounded, as the dialog manager measures it.
    const int letters =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_charWidth = qMax(1, (letters / 26 + 1) / 2);
    m_charHeight = qMax(1, metrics.height());
}

QRect CDialogUnits::ToPixels(int x, int y, int width, int height) const {
    return QRect(X(x), Y(y), X(width), Y(height));
}
