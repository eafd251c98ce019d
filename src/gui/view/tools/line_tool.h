#pragma once

#include "gui/view/tools/drag_tool.h"

// Paints the selected chip along the traced line from the press cell to the cell under the
// mouse, as one action when the button comes up. The preview and the commit walk the same
// trace, so they show and write the same cells.
class CLineTool : public CDragTool {
public:
    explicit CLineTool(CToolContext& context);

    void OnRelease() override;
    void DrawPreview(CPreviewCanvas& canvas) const override;
};
