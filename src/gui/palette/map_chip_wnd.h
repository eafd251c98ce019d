#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include "platform/surface.h"

struct CChipSheetFile;

// The "MapChip" palette: a top-level window owned by the main frame that shows the chip
// bitmap at its natural size and lets the user drag out the chip selection. Deletes itself
// when closed; whoever keeps a pointer to it keeps a QPointer, which that clears.
class CMapChipWnd : public QWidget {
    Q_OBJECT
public:
    explicit CMapChipWnd(QWidget* owner);

    // Loads a .bmp into the palette's surface, or tells the user why it cannot.
    void LoadChipBitmap(QString fileName);
    // The same with a sheet already read, which the palette shares.
    void LoadChipBitmap(const CChipSheetFile& file);

    // The largest client size the window may be sized to: the chip bitmap plus 12 x 31 outer
    // pixels, less the frame the windowing system puts around the client area.
    QSize LargestClientSize() const;

    bool m_buttonDown = false;
    CMemorySurface m_chipSurface;  // black at creation, the chip bitmap after a load

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click is a press like the first.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // keepSize: a new limit must not resize the window, only hold later sizing.
    void ApplyLargestSize(bool keepSize);
    void FollowFrame();
    // The outer size less the client size: the window's own frame once it has one, before
    // that its owner's.
    QSize FrameSize() const;
    // The chip under a client point, or false when the point is outside the client area or
    // there is no document to take the chip size from.
    bool ChipAt(const QPoint& pos, int32_t& col, int32_t& row) const;

    QSize m_knownFrame{0, 0};  // frame margins the limit was last fitted to
};
