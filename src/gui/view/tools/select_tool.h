#pragma once

#include "gui/view/tools/drag_tool.h"

// Drags the map selection that copy takes; it writes no cell and adds no action. The selection
// is framed on the window whenever this tool is current.
class CSelectTool : public CDragTool {
public:
    explicit CSelectTool(CToolContext& context);

    void OnRelease() override {}
    void DrawOnWindow(QPainter& painter) const override;
    QRegion DrawnOnWindow(qreal devicePixelRatio) const override;

private:
    // The frame's outer rectangle in window pixels; empty without a selection.
    QRect FrameRect() const;
};
