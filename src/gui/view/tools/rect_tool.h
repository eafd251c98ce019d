#pragma once

#include "gui/view/tools/drag_tool.h"

// Fills the cells between the press cell and the cell under the mouse with the selected chip,
// as one action when the button comes up; the rectangle stops at the map's last column and
// row.
class CRectTool : public CDragTool {
public:
    explicit CRectTool(CToolContext& context);

    void OnRelease() override;
    void DrawPreview(CPreviewCanvas& canvas) const override;
};
