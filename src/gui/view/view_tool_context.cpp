// What the view lends its tools: repaint requests in cells, and the edit history.
#include <algorithm>

#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"
#include "gui/view/tessellor_view.h"

QRect CTessellorView::WindowRect(qint64 left, qint64 top, qint64 right, qint64 bottom) const {
    const QPoint origin = ScrollOrigin();
    // Cut far beyond any window so that far-away rectangles cannot overflow a QRect.
    static constexpr qint64 REACH = qint64(1) << 24;
    const auto cut = [](qint64 v) { return std::clamp<qint64>(v, -REACH, REACH); };
    const qint64 l = cut(ScreenOf(left, Zoom()) - origin.x());
    const qint64 t = cut(ScreenOf(top, Zoom()) - origin.y());
    const qint64 r = cut(ScreenEnd(right, Zoom()) - origin.x());
    const qint64 b = cut(ScreenEnd(bottom, Zoom()) - origin.y());
    return QRect(int(l), int(t), int(r - l), int(b - t));
}

void CTessellorView::InvalidateMapRect(qint64 left, qint64 top, qint64 right, qint64 bottom) {
    const QRect area = WindowRect(left, top, right, bottom) & viewport()->rect();
    if (area.isEmpty()) return;
    // The frame on the window goes with every repaint, so it is never left half drawn.
    viewport()->update(QRegion(area) + WindowLayerArea());
}

void CTessellorView::InvalidateCell(int x, int y) {
    const qint64 cw = m_pDocument->m_chipWidth;
    const qint64 ch = m_pDocument->m_chipHeight;
    InvalidateMapRect(x * cw, y * ch, (x + 1) * cw, (y + 1) * ch);
}

void CTessellorView::InvalidateDragRect(int sx, int sy, int ex, int ey) {
    const qint64 cw = m_pDocument->m_chipWidth;
    const qint64 ch = m_pDocument->m_chipHeight;
    InvalidateMapRect((qint64(std::min(sx, ex)) - 4) * cw, (qint64(std::min(sy, ey)) - 4) * ch,
                      (qint64(std::max(sx, ex)) + 4) * cw, (qint64(std::max(sy, ey)) + 4) * ch);
}

CCellEditAction& CTessellorView::BeginEditAction() { return *::BeginEditAction(); }

// A recorded cell is written by the stroke's next apply; the pen's press stamps it at once.
// A stroke whose action was undone meanwhile records nothing, so a redo cannot write cells the
// stroke never showed.
void CTessellorView::RecordCell(int64_t x, int64_t y, uint16_t value) {
    CCellEditAction* action = RecordingAction();
    if (!action || !InGrid(x, y)) return;
    action->RecordCell(int32_t(x), int32_t(y), value);
    m_unmarkedWrites = true;
}

void CTessellorView::ApplyCurrentAction() { ::ApplyCurrentAction(); }

// A fill records into its action directly; what it applies is what it wrote.
size_t CTessellorView::ApplyCurrentActionFrom(size_t firstNew) {
    const size_t next = ::ApplyCurrentActionFrom(firstNew);
    if (next > firstNew) m_unmarkedWrites = true;
    return next;
}

void CTessellorView::MarkFinishedEdit() {
    if (!m_unmarkedWrites) return;
    m_unmarkedWrites = false;
    m_pDocument->SetModifiedFlag(true);
}
