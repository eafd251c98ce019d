#pragma once

#include "gui/view/tools/map_tool.h"

// Paints the selected chip into every cell the mouse enters, as one action from press to
// release. The press also stamps the whole palette selection, outside the history.
class CPenTool : public CMapTool {
public:
    using CMapTool::CMapTool;

    void OnPress(CellPoint cell) override;
    void OnMove(CellPoint cell) override;
    void OnRelease() override;
    void DrawPreview(CPreviewCanvas& canvas) const override;

private:
    void StampPaletteSelection(CellPoint cell);
};
