#pragma once

#include <QFont>
#include <QRect>

// number * numerator / denominator rounded half away from zero, as the dialog manager's MulDiv
// does; 0 for a zero denominator.
int MulDiv(int number, int numerator, int denominator);

// Converts a dialog template's dialog units to pixels of a dialog font, as the dialog manager
// does: x by a quarter of the average character width, y by an eighth of its height, each
// rounded to the nearest pixel.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);

    QRect ToPixels(int x, int y, int width, int height) const;
    int X(int units) const { return MulDiv(units, m_charWidth, 4); }
    int Y(int units) const { return MulDiv(units, m_charHeight, 8); }
    int BaseX() const { return m_charWidth; }
    int BaseY() const { return m_charHeight; }

private:
    int m_charWidth;
    int m_charHeight;
};
