#pragma once

#include <QFont>
#include <QRect>

// Converts a dialog template's dialog units to pixels of a dialog font, as the dialog manager
// does: x by a quarter of the average character width, y by an eighth of its height.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);

    QRect ToPixels(int x, int y, int width, int height) const;
    int X(int units) const { return units * m_charWidth / 4; }
    int Y(int units) const { return units * m_charHeight / 8; }

private:
    int m_charWidth;
    int m_charHeight;
};
