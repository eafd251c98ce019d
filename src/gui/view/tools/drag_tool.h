#pragma once

#include <cstdint>

#include "gui/view/tools/cell_rect.h"
#include "gui/view/tools/map_tool.h"

class CTessellorDoc;

// A tool whose drag runs from the press cell to the cell under the mouse, kept in four fields
// of the document: the selection's for the select tool, the drag's for the line and the
// rectangle.
class CDragTool : public CMapTool {
public:
    struct Corners {
        int32_t CTessellorDoc::*startX;
        int32_t CTessellorDoc::*startY;
        int32_t CTessellorDoc::*endX;
        int32_t CTessellorDoc::*endY;
    };

    // The drag's fields, which the line and the rectangle share, and the selection's.
    static Corners DragCorners();
    static Corners SelectionCorners();

    CDragTool(CToolContext& context, Corners corners);

    void OnPress(CellPoint cell) override;
    void OnMove(CellPoint cell) override;

protected:
    CellPoint Start() const;
    CellPoint End() const;
    // The cells between the corners, cut at the map's last column and row.
    CellRect Cells() const;

private:
    Corners m_corners;
};
