#include <algorithm>

#include "core/doc/chip_index.h"
#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"
#include "core/view/line_trace.h"
#include "gui/view/tessellor_view.h"

// Only the clicked cell enters the history; the rest of the stamp goes straight into the
// grid and stays there after an undo.
void CTessellorView::StampPaletteSelection(int cx, int cy) {
    CTessellorDoc& doc = *m_pDocument;
    CCellEditAction* action = BeginEditAction();
    if (InGrid(cx, cy)) action->RecordCell(cx, cy, doc.SelectedChip());
    const uint32_t perRow = ChipsPerRow(doc.m_chipBitmapWidth, doc.m_chipWidth);
    for (int i = 0; i <= doc.m_chipSelRight - doc.m_chipSelLeft; ++i) {
        for (int j = 0; j <= doc.m_chipSelBottom - doc.m_chipSelTop; ++j) {
            const qint64 x = qint64(cx) + i;
            const qint64 y = qint64(cy) + j;
            if (!InGrid(x, y)) continue;
            doc.SetCell(uint32_t(x), uint32_t(y),
                        ChipIndexAt(doc.m_chipSelLeft + i, doc.m_chipSelTop + j, perRow));
        }
    }
}

// Each column is applied once it is recorded. Writing only the new column's entries leaves
// the grid as re-applying the whole action would: nothing else writes the grid meanwhile.
void CTessellorView::CommitRectangle() {
    CTessellorDoc& doc = *m_pDocument;
    const qint64 x0 = std::min(doc.m_dragStartX, doc.m_dragEndX);
    const qint64 y0 = std::min(doc.m_dragStartY, doc.m_dragEndY);
    const qint64 x1 =
        std::min<qint64>(std::max(doc.m_dragStartX, doc.m_dragEndX), LastWalked(doc.m_mapWidth));
    const qint64 y1 =
        std::min<qint64>(std::max(doc.m_dragStartY, doc.m_dragEndY), LastWalked(doc.m_mapHeight));
    CCellEditAction* action = BeginEditAction();
    if (x0 > x1 || y0 > y1 || x0 < 0 || y0 < 0) return;
    action->Reserve(size_t(x1 - x0 + 1) * size_t(y1 - y0 + 1));
    const uint16_t chip = doc.SelectedChip();
    size_t applied = 0;
    for (qint64 x = x0; x <= x1; ++x) {
        action->RecordColumn(int32_t(x), int32_t(y0), int32_t(y1), chip);
        applied = ApplyCurrentActionFrom(applied);
    }
}

void CTessellorView::CommitLine() {
    CTessellorDoc& doc = *m_pDocument;
    const int32_t sx = doc.m_dragStartX;
    const int32_t sy = doc.m_dragStartY;
    const uint16_t chip = doc.SelectedChip();
    CCellEditAction* action = BeginEditAction();
    // The start cell is recorded, and written by the first step's apply.
    if (InGrid(sx, sy)) action->RecordCell(sx, sy, chip);
    bool start = true;
    TraceLine(sx, sy, doc.m_dragEndX, doc.m_dragEndY, [&](const CellPoint& c) {
        if (start) {
            start = false;
            return;
        }
        if (InGrid(c.x, c.y)) action->RecordCell(c.x, c.y, chip);
        ApplyCurrentAction();
    });
}
