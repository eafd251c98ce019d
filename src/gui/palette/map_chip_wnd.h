#pragma once

#include <QString>
#include <QWidget>

#include "platform/surface.h"

// The "MapChip" palette: a top-level window owned by the main frame that shows the chip
// bitmap at its natural size and lets the user drag out the chip selection. Deletes itself
// when closed and clears the application's m_pChipWnd.
class CMapChipWnd : public QWidget {
    Q_OBJECT
public:
    explicit CMapChipWnd(QWidget* owner);
    ~CMapChipWnd() override;

    // Loads a .bmp into the palette's surface, or shows "読み込みに失敗しました".
    void LoadChipBitmap(QString fileName);

    bool m_buttonDown = false;
    CMemorySurface m_chipSurface;  // black at creation, the chip bitmap after a load

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
