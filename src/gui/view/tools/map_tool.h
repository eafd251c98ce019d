#pragma once

#include <QRegion>

#include "core/view/line_trace.h"

class CPreviewCanvas;
class CToolContext;
class QPainter;

// One drawing tool of the map view. The view keeps the button state and the hover cell, turns
// mouse positions into cells and hands each left-button event to the tool of `m_tool`; it
// repaints the whole view after a press and after a release.
class CMapTool {
public:
    explicit CMapTool(CToolContext& context) : m_context(context) {}
    virtual ~CMapTool() = default;
    CMapTool(const CMapTool&) = delete;
    CMapTool& operator=(const CMapTool&) = delete;

    // The left button went down over the cell.
    virtual void OnPress(CellPoint cell) = 0;
    // The button is held and the mouse entered another cell.
    virtual void OnMove(CellPoint cell) = 0;
    // The left button came up over the view while a drag was in progress.
    virtual void OnRelease() = 0;
    // Drawn into the back buffer over the map layer while the button is held.
    virtual void DrawPreview(CPreviewCanvas&) const {}
    // Drawn straight on the window over the copied back buffer at every paint, with the
    // button held or not; never into the back buffer, never printed.
    virtual void DrawOnWindow(QPainter&) const {}
    // The window pixels DrawOnWindow may paint on a screen of that scale, so that every
    // repaint can take them in.
    virtual QRegion DrawnOnWindow(qreal /*devicePixelRatio*/) const { return QRegion(); }

protected:
    CToolContext& m_context;
};
