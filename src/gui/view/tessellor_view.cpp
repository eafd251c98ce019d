#include "gui/view/tessellor_view.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"
#include "gui/view/tools/fill_tool.h"
#include "gui/view/tools/line_tool.h"
#include "gui/view/tools/pen_tool.h"
#include "gui/view/tools/rect_tool.h"
#include "gui/view/tools/select_tool.h"
#include "platform/pointer_pixel.h"

CTessellorView::CTessellorView(CTessellorDoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent), m_pDocument(doc) {
    WatchExactPointer();
    // The back buffer covers every pixel, so Qt need not clear the window before a paint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    CToolContext& context = *this;
    m_tools[TOOL_SELECT] = std::make_unique<CSelectTool>(context);
    m_tools[TOOL_PEN] = std::make_unique<CPenTool>(context);
    m_tools[TOOL_LINE] = std::make_unique<CLineTool>(context);
    m_tools[TOOL_RECT] = std::make_unique<CRectTool>(context);
    m_tools[TOOL_FILL] = std::make_unique<CFillTool>(context);
    RegisterCommands();
}

CTessellorView::~CTessellorView() { ClearEditHistory(); }

CMapTool* CTessellorView::CurrentTool() const {
    if (m_tool < 0 || size_t(m_tool) >= m_tools.size()) return nullptr;
    return m_tools[size_t(m_tool)].get();
}

void CTessellorView::OnInitialUpdate() {
    UpdateScrollBars();
    if (m_backSurface.IsNull()) CreateBackBuffer();
}

void CTessellorView::CreateBackBuffer() {
    // Never smaller than the largest screen, so no window shows pixels it was not given.
    int width = BACK_BUFFER_WIDTH;
    int height = BACK_BUFFER_HEIGHT;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->geometry().size() * screen->devicePixelRatio();
        width = std::max(width, size.width());
        height = std::max(height, size.height());
    }
    // Black as far as the window reaches; the rest turns black when a larger window or a
    // preview first reaches it, so start-up does not write a whole screen of pixels.
    m_backSurface.CreateBlackLazily(width, height);
    // Nothing is drawn yet, so nothing beyond the window can be stale.
    m_shownSize = m_backSurface.Image().size();
}

void CTessellorView::UpdateScrollBars() {
    const CTessellorDoc& doc = *m_pDocument;
    // Columns 0 to W and rows 0 to H are drawn, saved and exported, so all of them are in
    // reach: the extent ends after column W and row H.
    const qint64 extentX = ScreenEnd((qint64(doc.m_mapWidth) + 1) * doc.m_chipWidth, Zoom());
    const qint64 extentY = ScreenEnd((qint64(doc.m_mapHeight) + 1) * doc.m_chipHeight, Zoom());
    const QSize page = viewport()->size();
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    horizontalScrollBar()->setSingleStep(std::max<int>(1, int(doc.m_chipWidth)));
    verticalScrollBar()->setSingleStep(std::max<int>(1, int(doc.m_chipHeight)));
    horizontalScrollBar()->setRange(0, int(std::max<qint64>(0, extentX - page.width())));
    verticalScrollBar()->setRange(0, int(std::max<qint64>(0, extentY - page.height())));
}

void CTessellorView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// The window's pixels move and only the strip they uncover is painted. The back buffer stays
// as it is: every paint draws the map layer over its whole region before the copy, so what the
// back buffer holds outside a region never shows. What is drawn on the window goes back
// whole, as its pattern lies on the window, not on the map.
void CTessellorView::scrollContentsBy(int dx, int dy) {
    if (m_rezooming) return;
    if (m_erasePending || m_backSurface.IsNull()) {
        viewport()->update();
        return;
    }
    viewport()->scroll(dx, dy);
    viewport()->update(WindowLayerArea());
}

void CTessellorView::InvalidateAll(bool erase) {
    if (erase) m_erasePending = true;
    viewport()->update();
}

QPoint CTessellorView::ScrollOrigin() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}
