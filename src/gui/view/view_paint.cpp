#include <QPaintEvent>
#include <QPainter>

#include "core/doc/tessellor_doc.h"
#include "core/view/map_layer_cells.h"
#include "core/view/map_layer_strips.h"
#include "core/view/map_renderer.h"
#include "gui/view/tessellor_view.h"
#include "gui/view/tools/map_tool.h"
#include "gui/view/tools/preview_canvas.h"
#include "platform/parallel_tasks.h"
#include "platform/window_copy.h"

namespace {

// A paint that shows at least this much of the map draws it on several cores; below it,
// waking them costs more than they save.
constexpr qint64 PARALLEL_PAINT_PIXELS = qint64(1) << 17;
// Rows a core draws and copies at a time: a strip of a screen-wide buffer stays in that core's
// second-level cache until it has gone on to the window.
constexpr int32_t STRIP_ROWS = 32;
// The map layer and the copy are limited by memory, which a few cores already keep busy.
constexpr int PAINT_THREADS = 8;

}  // namespace

const PixelBuffer* CTessellorView::ChipPixels(PixelBuffer& storage) {
    if (m_chipSurface.IsNull()) return nullptr;
    storage = m_chipSurface.SheetPixels();
    return &storage;
}

void CTessellorView::paintEvent(QPaintEvent* event) {
    const QRect rect = event->rect();
    if (rect.isEmpty()) return;
    QPainter painter(viewport());
    if (m_backSurface.IsNull()) {
        // Only before the first initial update: nothing to show yet.
        painter.fillRect(rect, Qt::black);
        return;
    }
    if (m_erasePending) {
        PixelBuffer back = m_backSurface.Buffer();
        FillBlack(back, PixelRect{0, 0, viewport()->width(), viewport()->height()});
        m_erasePending = false;
    }
    // Only the exposed part of the back buffer reaches the window; the painter's clip would
    // drop the rest anyway.
    const QRect shown = rect & m_backSurface.Image().rect();
    const QPoint origin = ScrollOrigin();
    const PixelRect clip{rect.left() + origin.x(), rect.top() + origin.y(),
                         rect.right() + 1 + origin.x(), rect.bottom() + 1 + origin.y()};
    const PixelRect map = MapLayerCoverage(*m_pDocument, clip);
    const qint64 mapPixels =
        map.IsEmpty() ? 0 : qint64(map.right - map.left) * (map.bottom - map.top);
    if (!m_buttonDown && mapPixels >= PARALLEL_PAINT_PIXELS) {
        PaintInStrips(painter, clip, shown);
    } else {
        PaintInBands(painter, clip, shown);
    }
    if (const CMapTool* tool = CurrentTool()) tool->DrawOnWindow(painter);
}

void CTessellorView::PaintInBands(QPainter& painter, const PixelRect& clip, const QRect& shown) {
    // Without previews, nothing is drawn over the map layer, so each band of rows goes to the
    // window as soon as it is finished, while still in cache.
    int copiedTo = shown.top();
    const auto copyRowsAbove = [&](int32_t bottom) {
        const QRect band =
            QRect(QPoint(shown.left(), copiedTo), QPoint(shown.right(), bottom - 1)) & shown;
        if (band.isEmpty()) return;
        CopyToWindow(painter, m_backSurface.Image(), band);
        copiedTo = std::max(copiedTo, bottom);
    };
    DrawBackLayers(clip, m_buttonDown ? RowsFinished() : RowsFinished(copyRowsAbove));
    copyRowsAbove(shown.bottom() + 1);
}

void CTessellorView::PaintInStrips(QPainter& painter, const PixelRect& clip, const QRect& shown) {
    const CTessellorDoc& doc = PrepareBackLayers(clip);
    PixelBuffer back = m_backSurface.Buffer();
    PixelBuffer chipStorage;
    const PixelBuffer* chips = ChipPixels(chipStorage);
    const QImage& image = m_backSurface.Image();
    // Each core passes its strip on to the window itself where the window's pixels can be
    // written directly; otherwise the painter copies the whole once every strip is drawn.
    const CWindowPixels window(painter, image);
    StripFinished copyStrip;
    if (window.IsWritable())
        copyStrip = [&](int32_t top, int32_t bottom) {
            window.Copy(image, QRect(shown.left(), top, shown.width(), bottom - top) & shown);
        };
    const QPoint origin = ScrollOrigin();
    const RunTasks run = [](size_t count, const std::function<void(size_t)>& task) {
        RunInParallel(count, task, PAINT_THREADS);
    };
    DrawMapLayerInStrips(doc, chips, back, clip, origin.x(), origin.y(), shown.top(),
                         shown.bottom() + 1, STRIP_ROWS, run, copyStrip);
    if (!window.IsWritable()) painter.drawImage(shown.topLeft(), image, shown);
}

const CTessellorDoc& CTessellorView::PrepareBackLayers(const PixelRect& clip) {
    CTessellorDoc& doc = *m_pDocument;
    // The window shows only its own part of the back buffer, but a preview may draw anywhere.
    m_backSurface.PrepareArea(m_buttonDown ? m_backSurface.Image().size() : viewport()->size());
    if (MapLayerDrawsCells(doc, clip)) doc.DefaultChipBitmapWidth();
    return doc;
}

void CTessellorView::DrawBackLayers(const PixelRect& clip, const RowsFinished& mapRowsFinished) {
    const CTessellorDoc& doc = PrepareBackLayers(clip);
    const QPoint origin = ScrollOrigin();
    PixelBuffer back = m_backSurface.Buffer();
    PixelBuffer chipStorage;
    const PixelBuffer* chips = ChipPixels(chipStorage);
    DrawMapLayer(doc, chips, back, clip, origin.x(), origin.y(), mapRowsFinished);
    if (!m_buttonDown) return;
    const CMapTool* tool = CurrentTool();
    if (!tool) return;
    CPreviewCanvas canvas(doc, chips, back, origin, CellPoint{m_hoverX, m_hoverY});
    tool->DrawPreview(canvas);
}

void CTessellorView::PrintDraw(QPainter& painter) {
    if (m_backSurface.IsNull()) CreateBackBuffer();
    const QRect area = viewport()->rect();
    const QPoint origin = ScrollOrigin();
    DrawBackLayers(
        PixelRect{origin.x(), origin.y(), origin.x() + area.width(), origin.y() + area.height()});
    // Only the client-sized part: the rest of the back buffer holds nothing of this map.
    // The selection frame is the window's alone and is not printed.
    painter.drawImage(QPoint(0, 0), m_backSurface.Image(), area);
}
