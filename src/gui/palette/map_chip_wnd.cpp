#include "gui/palette/map_chip_wnd.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"
#include "platform/chip_sheet_file.h"
#include "platform/owned_window.h"
#include "platform/pointer_pixel.h"
#include "platform/window_frame.h"
#include "res/strings.h"

namespace {

constexpr int REQUESTED_SIZE = 300;
constexpr int OUTER_EXTRA_WIDTH = 12;
constexpr int OUTER_EXTRA_HEIGHT = 31;
const QColor SELECTION_COLOR(255, 10, 10);

// Pixel coordinates of chip edges; the selection may lie far beyond the bitmap, so the product
// is taken wide and kept inside what QRect can hold.
int ChipEdge(int64_t chip, uint32_t chipSize) {
    return int(std::clamp<int64_t>(chip * int64_t(chipSize), -(1 << 30), 1 << 30));
}

}  // namespace

CMapChipWnd::CMapChipWnd(QWidget* owner) : QWidget(owner, Qt::Window) {
    WatchExactPointer();
    setWindowTitle(LoadResString(IDS_PALETTE_TITLE));
    setAttribute(Qt::WA_DeleteOnClose);
    // Every pixel is painted from the surface, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAcceptDrops(false);
    // There is no capture: the drag follows the pointer over the window with or without the
    // button held, until a release over the window ends it.
    setMouseTracking(true);

    resize(REQUESTED_SIZE, REQUESTED_SIZE);
    ApplyLargestSize(false);
    m_chipSurface.Create(width(), height());
    KeepOwnedBy(this, owner);
}

QSize CMapChipWnd::LargestClientSize() const {
    uint32_t bitmapWidth = 128;
    uint32_t bitmapHeight = 128;
    if (const CTessellorDoc* doc = GetMapDocument()) {
        bitmapWidth = doc->m_chipBitmapWidth;
        bitmapHeight = doc->m_chipBitmapHeight;
    }
    const QSize frame = FrameSize();
    const auto clientLimit = [](uint32_t bitmap, int extra, int frameSize) {
        const int64_t limit = int64_t(bitmap) + extra - frameSize;
        return int(std::clamp<int64_t>(limit, 0, QWIDGETSIZE_MAX));
    };
    return QSize(clientLimit(bitmapWidth, OUTER_EXTRA_WIDTH, frame.width()),
                 clientLimit(bitmapHeight, OUTER_EXTRA_HEIGHT, frame.height()));
}

QSize CMapChipWnd::FrameSize() const {
    const QSize own = frameGeometry().size() - geometry().size();
    if (!own.isNull() || !parentWidget()) return own;
    // A window manager frames the window only once it is mapped, so until then its frame is
    // taken to be the owner's, framed alike and already shown; the first size then fits.
    const QWidget* owner = parentWidget()->window();
    return owner->frameGeometry().size() - owner->geometry().size();
}

void CMapChipWnd::ApplyLargestSize(bool keepSize) {
    // Qt shrinks a window at once to a maximum below its size; to limit only later sizing, a
    // load keeps the current size as the limit, and the next sizing brings in the sheet's own.
    QSize limit = LargestClientSize();
    if (keepSize) limit = limit.expandedTo(size());
    if (maximumSize() != limit) setMaximumSize(limit);
}

void CMapChipWnd::FollowFrame() {
    // The frame's margins become known once the window manager has framed the window; the
    // limit then holds for the window's first size as it does at creation.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame == m_knownFrame) return;
    m_knownFrame = frame;
    ApplyLargestSize(false);
}

void CMapChipWnd::LoadChipBitmap(QString fileName) { LoadChipBitmap(ReadChipSheetFile(fileName)); }

void CMapChipWnd::LoadChipBitmap(const CChipSheetFile& file) {
    if (!LoadChipSheetInto(
            m_chipSurface, file,
            {LoadResString(IDS_CHIP_LOAD_FAILED), LoadResString(IDS_CHIP_IS_FOLDER),
             LoadResString(IDS_CHIP_NOT_REGULAR_FILE), LoadResString(IDS_UNDECODABLE_NAME)}))
        return;
    if (CTessellorDoc* doc = GetMapDocument()) {
        doc->m_chipBitmapWidth = uint32_t(m_chipSurface.Width());
        doc->m_chipBitmapHeight = uint32_t(m_chipSurface.Height());
    }
    ApplyLargestSize(true);
    update();
}

void CMapChipWnd::paintEvent(QPaintEvent* event) {
    const QRect clip = event->rect();
    if (clip.isEmpty()) return;

    QPainter painter(this);
    const QRect copied = clip & m_chipSurface.Image().rect();
    if (!copied.isEmpty()) painter.drawImage(copied.topLeft(), m_chipSurface.Image(), copied);
    for (const QRect& rest : QRegion(clip).subtracted(QRegion(copied))) {
        painter.fillRect(rest, Qt::black);
    }

    const CTessellorDoc* doc = GetMapDocument();
    if (!doc) return;
    const int left = ChipEdge(doc->m_chipSelLeft, doc->m_chipWidth);
    const int top = ChipEdge(doc->m_chipSelTop, doc->m_chipHeight);
    const int right = ChipEdge(int64_t(doc->m_chipSelRight) + 1, doc->m_chipWidth);
    const int bottom = ChipEdge(int64_t(doc->m_chipSelBottom) + 1, doc->m_chipHeight);
    if (right <= left || bottom <= top) return;
    // One pixel along the inside of the rectangle, as a frame brush draws it.
    DrawWindowFrame(painter, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                    QBrush(SELECTION_COLOR));
}

bool CMapChipWnd::ChipAt(const QPoint& pos, int32_t& col, int32_t& row) const {
    if (!rect().contains(pos)) return false;
    const CTessellorDoc* doc = GetMapDocument();
    if (!doc || doc->m_chipWidth == 0 || doc->m_chipHeight == 0) return false;
    col = int32_t(uint32_t(pos.x()) / doc->m_chipWidth);
    row = int32_t(uint32_t(pos.y()) / doc->m_chipHeight);
    return true;
}

void CMapChipWnd::mousePressEvent(QMouseEvent* event) {
    int32_t col = 0;
    int32_t row = 0;
    if (event->button() != Qt::LeftButton || !ChipAt(PixelUnder(this, event), col, row)) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_buttonDown = true;
    CTessellorDoc* doc = GetMapDocument();
    doc->m_chipSelLeft = doc->m_chipSelRight = col;
    doc->m_chipSelTop = doc->m_chipSelBottom = row;
    update();
}

void CMapChipWnd::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CMapChipWnd::mouseMoveEvent(QMouseEvent* event) {
    int32_t col = 0;
    int32_t row = 0;
    if (!m_buttonDown || !ChipAt(PixelUnder(this, event), col, row)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // No anchor: the far edges only grow, the near edges follow the pointer before them.
    CTessellorDoc* doc = GetMapDocument();
    if (col < doc->m_chipSelRight) {
        doc->m_chipSelLeft = col;
    } else {
        doc->m_chipSelRight = col;
    }
    if (row < doc->m_chipSelBottom) {
        doc->m_chipSelTop = row;
    } else {
        doc->m_chipSelBottom = row;
    }
    update();
}

void CMapChipWnd::mouseReleaseEvent(QMouseEvent* event) {
    // Qt grabs the mouse while a button is held; a release away from the client area is one
    // the palette would never have seen, so the drag goes on.
    if (event->button() == Qt::LeftButton && rect().contains(PixelUnder(this, event))) {
        m_buttonDown = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void CMapChipWnd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyLargestSize(false);
}

void CMapChipWnd::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FollowFrame();
}

void CMapChipWnd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FollowFrame();
}
