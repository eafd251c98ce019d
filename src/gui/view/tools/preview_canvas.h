#pragma once

#include <QPoint>
#include <cstdint>

#include "core/view/line_trace.h"
#include "core/view/pixel_buffer.h"
#include "core/view/zoom_level.h"
#include "gui/view/tools/cell_rect.h"

class CTessellorDoc;

// The back buffer as the tools' previews see it while the button is held: they name cells,
// and the canvas puts the selected chip at each cell's window position.
class CPreviewCanvas {
public:
    CPreviewCanvas(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& back,
                   QPoint scrollOrigin, CellPoint hover, ZoomLevel zoom);

    // The selected chip over cell (x, y); cells off the map are drawn too, and whatever falls
    // outside the back buffer is clipped.
    void DrawSelectedChip(int64_t x, int64_t y);
    // The selected chip under the mouse, where the mouse is over the map's cells.
    void DrawHoverChip();
    // The cells that reach into the back buffer; a preview may skip every other.
    CellRect CellsInBuffer() const;

private:
    const CTessellorDoc& m_doc;
    const PixelBuffer* m_chips;
    PixelBuffer& m_back;
    QPoint m_origin;  // screen pixels of the zoomed map
    CellPoint m_hover;
    ZoomLevel m_zoom;
};
