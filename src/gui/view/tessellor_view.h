#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <array>
#include <memory>

#include "core/view/map_renderer.h"
#include "core/view/pixel_buffer.h"
#include "core/view/zoom_level.h"
#include "gui/view/tools/tool_context.h"
#include "platform/command_target.h"
#include "platform/surface.h"

struct CChipSheetFile;

class CMapTool;
class CTessellorDoc;
class QPainter;

constexpr int TOOL_SELECT = 0;
constexpr int TOOL_PEN = 1;
constexpr int TOOL_LINE = 2;
constexpr int TOOL_RECT = 3;
constexpr int TOOL_FILL = 4;

// The smallest back buffer; a larger screen makes it as large as that screen.
constexpr int BACK_BUFFER_WIDTH = 1280;
constexpr int BACK_BUFFER_HEIGHT = 1024;

// The map view: draws the grid from its chip surface through a back buffer, hands the mouse to
// the current tool (tools/), and runs undo, copy and paste. The tools see the view only as
// their context.
class CTessellorView : public QAbstractScrollArea, public CCmdTarget, private CToolContext {
    Q_OBJECT
public:
    explicit CTessellorView(CTessellorDoc* doc, QWidget* parent = nullptr);
    ~CTessellorView() override;  // clears the edit history first

    CTessellorDoc* GetDocument() const { return m_pDocument; }

    // Sets the scroll extent (W + 1) x chip width by (H + 1) x chip height, every cell walked;
    // the first call also makes the back buffer.
    void OnInitialUpdate();
    // Loads a .bmp into the view's chip surface, or tells the user why it cannot.
    void LoadChipBitmap(QString fileName);
    // The same with a sheet already read, which the palette shares.
    void LoadChipBitmap(const CChipSheetFile& file);
    // Repaints the whole view; with erase the back buffer is cleared to black first.
    void InvalidateAll(bool erase = true);

    // The scroll origin: the zoomed map's pixel at the window's top-left.
    QPoint ScrollOrigin() const override;

    // Screen pixels per map pixel; every map-to-window conversion goes through the two below.
    ZoomLevel Zoom() const { return ZOOM_LEVELS[m_zoom]; }
    int ZoomIndex() const { return m_zoom; }
    // Sets the level of ZOOM_LEVELS[index], keeping the map point under the window position
    // `anchor` where it is.
    void SetZoom(int index, const QPointF& anchor);
    // The map pixel a window pixel shows (never left of or above the map).
    QPoint WindowToMap(const QPoint& windowPoint) const;
    // The window pixels the map-pixel rectangle [left, right) x [top, bottom) covers.
    QRect WindowRect(qint64 left, qint64 top, qint64 right, qint64 bottom) const override;
    bool GridShown() const { return m_grid; }

    // Draws the view the way a paint does, onto a printer or preview painter.
    void PrintDraw(QPainter& painter);

    // Mouse handlers; points are in window (viewport) pixels. The Qt events call them for
    // positions over the view only. The left button's events go to the tool of m_tool.
    void OnLButtonDown(const QPoint& point, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void OnMouseMove(const QPoint& point);
    void OnLButtonUp();
    void OnRButtonDown(const QPoint& point);
    // Marks the document modified when a drag has written cells since the last mark: when its
    // button comes up, and before a command would throw the map away mid-drag.
    void MarkFinishedEdit();

    void OnEditUndo();
    void OnEditRedo();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();

    QPoint m_lastMouse{0, 0};  // map pixels; starts at the map's top-left
    int m_tool = TOOL_PEN;
    int m_hoverX = 0;
    int m_hoverY = 0;
    bool m_buttonDown = false;
    CMemorySurface m_chipSurface;  // the chip bitmap; empty until the first load
    CMemorySurface m_backSurface;  // the back buffer, made once per run

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click is a press like the first.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A stroke cut short (another window, a message box) is marked finished at once.
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void CreateBackBuffer();
    void UpdateScrollBars();
    // Clears the back buffer where the pending erase or a window grown since the last paint
    // would otherwise show pixels of an earlier map.
    void ClearStaleBackBuffer();
    // Readies the back buffer for a paint of clip and defaults a zero chip bitmap width when
    // the paint reaches a cell.
    const CTessellorDoc& PrepareBackLayers(const PixelRect& clip);
    // The map layer over clip (map pixels), into the back buffer.
    void DrawMapLayerOnly(const CTessellorDoc& doc, const PixelRect& clip);
    // The current tool's preview, into the back buffer.
    void DrawPreviews(const CTessellorDoc& doc);
    // The window pixels the current tool draws straight on the window.
    QRegion WindowLayerArea() const;
    const PixelBuffer* ChipPixels(PixelBuffer& storage);

    // The tool of m_tool; null for a value that names none.
    CMapTool* CurrentTool() const;

    QPoint CellAt(const QPoint& mapPixel) const;
    // Repaints a map-pixel rectangle (right and bottom excluded), without erasing.
    void InvalidateMapRect(qint64 left, qint64 top, qint64 right, qint64 bottom);

    // What the tools are lent (view_tool_context.cpp).
    CTessellorDoc& Document() const override { return *m_pDocument; }
    bool ShiftAtPress() const override { return m_shiftAtPress; }
    void InvalidateCell(int x, int y) override;
    void InvalidateDragRect(int sx, int sy, int ex, int ey) override;
    CCellEditAction& BeginEditAction() override;
    void RecordCell(int64_t x, int64_t y, uint16_t value) override;
    void ApplyCurrentAction() override;
    size_t ApplyCurrentActionFrom(size_t firstNew) override;

    // Registers the view's commands, once, from the constructor.
    void RegisterCommands();
    void RegisterPrintCommands();
    void RegisterZoomCommands();
    // One level in (+1) or out (-1) about the window position.
    void ZoomStep(int steps, const QPointF& anchor);
    QPointF ViewCentre() const;
    // The map layer and the grid over a window rectangle, into the back buffer.
    void DrawMapPart(const CTessellorDoc& doc, const QRect& windowRect);
    void PrintOneToOne(QPainter& painter, const CTessellorDoc& doc);
    PixelRect MapPixelsOf(const QRect& windowRect) const;
    PixelRect ScreenPixelsOf(const QRect& windowRect) const;

    CTessellorDoc* m_pDocument;
    std::array<std::unique_ptr<CMapTool>, 5> m_tools;  // indexed by the TOOL_ values
    bool m_erasePending = false;    // the next paint clears the back buffer first
    bool m_unmarkedWrites = false;  // the drag has changed the grid since the last mark
    bool m_shiftAtPress = false;    // Shift was held at the last left-button press
    QSize m_shownSize;              // the window's size at the last paint
    int m_zoom = ACTUAL_ZOOM;       // index into ZOOM_LEVELS; kept across documents, stored nowhere
    bool m_grid = false;
    bool m_rezooming = false;  // the scroll position moves with a zoom, which repaints it all
    int m_wheelZoom = 0;       // Ctrl + wheel turned short of a whole notch, in eighths of a degree
};
