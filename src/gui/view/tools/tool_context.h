#pragma once

#include <QPoint>
#include <QRect>
#include <cstddef>
#include <cstdint>

class CCellEditAction;
class CTessellorDoc;

// What the view lends its tools: the document, its scroll position, its repaint requests and
// the edit history. Tools reach nothing else of the view.
class CToolContext {
public:
    virtual CTessellorDoc& Document() const = 0;
    // The zoomed map's pixel shown at the window's top-left corner.
    virtual QPoint ScrollOrigin() const = 0;
    // Whether Shift was held when the left button last went down.
    virtual bool ShiftAtPress() const = 0;
    // The window pixels of the map-pixel rectangle [left, right) x [top, bottom) at the
    // view's zoom level.
    virtual QRect WindowRect(qint64 left, qint64 top, qint64 right, qint64 bottom) const = 0;

    // Repaint requests, without erasing. A cell's rectangle is one chip in size.
    virtual void InvalidateCell(int x, int y) = 0;
    // Four cells of margin before the nearer corner, three beyond the farther one.
    virtual void InvalidateDragRect(int sx, int sy, int ex, int ey) = 0;

    // A new action in the history, which becomes the current one.
    virtual CCellEditAction& BeginEditAction() = 0;
    // Records (x, y) into the action most recently begun, whichever tool began it; with no
    // action, or for a cell outside the grid, nothing is recorded.
    virtual void RecordCell(int64_t x, int64_t y, uint16_t value) = 0;
    // Applies the last applied action again, so the records since the last call take effect.
    virtual void ApplyCurrentAction() = 0;
    // As ApplyCurrentAction for the records from firstNew on; returns the next firstNew.
    virtual size_t ApplyCurrentActionFrom(size_t firstNew) = 0;

protected:
    ~CToolContext() = default;
};
