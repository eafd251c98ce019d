// What the window shows: the map layer at any scroll position, the walk range, the
// selection frame, and the previews while a button is held.
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <set>
#include <utility>

#include "gui/view/view_fixture.h"

namespace {

// Neither constant carries an alpha byte, so both are meant for pixels that went through Rgb(). A
// raw opaque black pixel is 0xFF000000 and would not compare equal to BLACK.
constexpr QRgb BLACK = 0x000000;
constexpr QRgb SELECTION_RED = 0xFF0A0A;

using PaintTest = ViewTest;

// A map size of w means columns 0 to w, so w = 40 gives 41 columns. OnInitialUpdate has to follow
// the new size because the scroll ranges depend on it, and the event loop runs so that pending
// paints and layout are done before a test scrolls or takes a shot.
void SetMapSize(CTessellorDoc& doc, CTessellorView& view, uint32_t w, uint32_t h) {
    doc.m_mapWidth = w;
    doc.m_mapHeight = h;
    view.OnInitialUpdate();
    view.InvalidateAll(true);
    QApplication::processEvents();
}

TEST_F(PaintTest, EveryPixelShowsTheChipOfItsCellAtAnyScrollPosition) {
    SetMapSize(*doc, *view, 40, 40);
    // Stepping right adds 3 to the chip number and stepping down adds 1, so a cell drawn one
    // column or row off shows a different chip.
    for (uint32_t x = 0; x <= 40; ++x)
        for (uint32_t y = 0; y <= 40; ++y) doc->SetCell(x, y, uint16_t((x * 3 + y) % 64));
    view->InvalidateAll(true);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 41 * 16 - Viewport()->width());
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 41 * 16 - Viewport()->height());

    // (37, 53) starts 5 pixels inside a cell both ways. Window pixel (12, 0) is then map pixel
    // (49, 53), which is cell (3, 3) and chip 3 * 3 + 3 = 12.
    for (const QPoint origin : {QPoint(0, 0), QPoint(37, 53), QPoint(240, 340)}) {
        ScrollTo(origin.x(), origin.y());
        const QImage shot = Shot();
        // Steps of 3 share no factor with the chip size of 16, so the samples reach every pixel
        // offset inside a cell while checking only a ninth of the window.
        for (int py = 0; py < shot.height(); py += 3)
            for (int px = 0; px < shot.width(); px += 3) {
                const uint32_t cx = uint32_t(px + origin.x()) / 16;
                const uint32_t cy = uint32_t(py + origin.y()) / 16;
                ASSERT_EQ(Rgb(shot.pixel(px, py)), Rgb(ChipColour(doc->Cell(cx, cy))))
                    << "window pixel " << px << "," << py << " scrolled to " << origin.x() << ","
                    << origin.y();
            }
    }
}

TEST_F(PaintTest, DrawsColumnWAndRowHButNothingBeyond) {
    // Cells 17 lie past a map of size 16, but the document stores them. A chip 9 showing up there
    // would mean that the paint had walked too far.
    doc->SetCell(16, 16, 9);
    doc->SetCell(17, 3, 9);
    doc->SetCell(3, 17, 9);
    view->InvalidateAll(true);
    const QImage shot = Shot();
    EXPECT_EQ(CellColourOnScreen(shot, 16, 16), Rgb(ChipColour(9)));
    EXPECT_EQ(CellColourOnScreen(shot, 16, 0), Rgb(ChipColour(0)));
    EXPECT_EQ(CellColourOnScreen(shot, 17, 3), BLACK);
    EXPECT_EQ(CellColourOnScreen(shot, 3, 17), BLACK);
    // With 16-pixel chips, column 16 covers pixels 256 to 271, so 272 is the first pixel that must
    // stay black and 271 the last that must not.
    EXPECT_EQ(Rgb(shot.pixel(17 * 16, 0)), BLACK);
    EXPECT_EQ(Rgb(shot.pixel(17 * 16 - 1, 17 * 16 - 1)), Rgb(ChipColour(9)));
}

TEST_F(PaintTest, ChipsAreBlackBeforeAnyBitmapIsLoaded) {
    // The bare view shares the document, and with it the cells and the recorded sheet size. Only
    // its own chip sheet has not been loaded.
    CTessellorView bare(doc.get());
    bare.OnInitialUpdate();
    const QImage image = bare.viewport()->grab().toImage();
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) ASSERT_EQ(Rgb(image.pixel(x, y)), BLACK);
}

TEST_F(PaintTest, ChipBitmapLoadRecordsItsSizeAndAFailedLoadChangesNothing) {
    view->LoadChipBitmap(dir.path() + QStringLiteral("/missing.bmp"));
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("読み込みに失敗しました")});
    // The old sheet is 128 pixels wide, or 8 chips. Both this number and the sheet itself must
    // survive the failed load, since drawing chip 7 below needs the two to agree.
    EXPECT_EQ(doc->m_chipBitmapWidth, 128u);
    doc->SetCell(0, 0, 7);
    view->InvalidateAll(true);
    EXPECT_EQ(CellColourOnScreen(Shot(), 0, 0), Rgb(ChipColour(7)));

    // Six chips to a row now: chip 7 is the second chip of the second row.
    QTemporaryDir other;
    view->LoadChipBitmap(WriteChipSheet(other.path(), 6, 4));
    EXPECT_EQ(doc->m_chipBitmapWidth, 96u);
    EXPECT_EQ(doc->m_chipBitmapHeight, 64u);
    // The sheet's colours are numbered 8 to a row however many chips it has. Chip 7 with 6 to a
    // row is at column 7 % 6 = 1, row 7 / 6 = 1, hence colour 1 + 8.
    EXPECT_EQ(CellColourOnScreen(Shot(), 0, 0), Rgb(ChipColour(1 + 8)));
}

TEST_F(PaintTest, BackBufferIsMadeOnceAndCoversTheLargestScreen) {
    // The address of the pixels identifies the allocation. constBits() is used because bits()
    // could detach a shared image and so change the address by itself.
    const uchar* bits = view->m_backSurface.Image().constBits();
    EXPECT_GE(view->m_backSurface.Width(), BACK_BUFFER_WIDTH);
    EXPECT_GE(view->m_backSurface.Height(), BACK_BUFFER_HEIGHT);
    for (const QScreen* screen : QGuiApplication::screens()) {
        EXPECT_GE(view->m_backSurface.Width(), screen->geometry().width());
        EXPECT_GE(view->m_backSurface.Height(), screen->geometry().height());
    }
    SetMapSize(*doc, *view, 100, 30);
    EXPECT_EQ(view->m_backSurface.Image().constBits(), bits);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 101 * 16 - Viewport()->width());
    // 11 columns of 16 pixels make 176, less than the window's width, so nothing is left to
    // scroll.
    SetMapSize(*doc, *view, 10, 10);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}

// Where no map is drawn the window shows the back buffer's black, never memory that nothing
// wrote, also after the window grows past its first size (alpha compared too: fresh memory
// reads as a black with alpha 0).
TEST_F(PaintTest, AWindowGrownLaterShowsBlackBeyondTheMap) {
    view->resize(700, 560);
    view->InvalidateAll(false);
    Shot();
    const QImage& back = view->m_backSurface.Image();
    const int mapEdge = 17 * 16;  // columns and rows 0 to 16 of 16-pixel chips
    for (int y = 0; y < Viewport()->height(); ++y)
        for (int x = 0; x < Viewport()->width(); ++x)
            if (x >= mapEdge || y >= mapEdge) {
                // The raw 32-bit word is read because QImage::pixel() reports full alpha for an
                // RGB32 image whatever the memory holds, which would hide the difference this test
                // looks for.
                ASSERT_EQ(reinterpret_cast<const QRgb*>(back.constScanLine(y))[x], 0xFF000000u)
                    << x << "," << y;
            }
}

// The frame rectangles are built from two corner points, and QRect counts both as inside. Cells 2
// to 5 by 3 to 4 give (32, 48) to (95, 79), which is 64 x 32 pixels.
struct FrameCase {
    const char* name;
    uint32_t mapW, mapH;
    QPoint selStart, selEnd;  // cells
    QPoint scroll;
    QRect frame;  // map pixels, right and bottom excluded
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the struct's bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class SelectionFrameTest : public ViewTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SelectionFrameTest, FrameIsHatchedRedOnTheWindowOnly) {
    const FrameCase& c = GetParam();
    SetMapSize(*doc, *view, c.mapW, c.mapH);
    view->OnCommand(ID_TOOL_SELECT);
    ScrollTo(c.scroll.x(), c.scroll.y());
    Drag(At(c.selStart.x(), c.selStart.y()), At(c.selEnd.x(), c.selEnd.y()));
    const QImage shot = Shot();
    const QRect frame = c.frame.translated(-c.scroll);
    int redOnFrame = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            // The frame is one pixel thick and lies on the outermost pixels of the selected cells.
            // Since width() counts pixels, the last column is left + width - 1.
            const bool onFrame = frame.contains(x, y) &&
                                 (x == frame.left() || x == frame.left() + frame.width() - 1 ||
                                  y == frame.top() || y == frame.top() + frame.height() - 1);
            const QRgb pixel = Rgb(shot.pixel(x, y));
            // Off the frame red is forbidden, but on the frame a pixel that is not red is
            // accepted, because the hatch leaves gaps.
            if (!onFrame) {
                ASSERT_NE(pixel, SELECTION_RED) << x << "," << y;
            } else if (pixel == SELECTION_RED) {
                ++redOnFrame;
            }
        }
    // Only a lower bound, as the hatch and the window's edge both remove pixels: a fully visible
    // frame 64 pixels wide needs more than 8 red ones.
    EXPECT_GT(redOnFrame, (frame & shot.rect()).width() / 8);
    // The hatch is never painted into the back buffer.
    const QImage& back = view->m_backSurface.Image();
    for (int y = 0; y < Viewport()->height(); ++y)
        for (int x = 0; x < Viewport()->width(); ++x)
            ASSERT_NE(Rgb(back.pixel(x, y)), SELECTION_RED);

    // The selection itself is not cleared here. Leaving the select tool must be enough to make the
    // frame disappear at the next paint, even one without erasing.
    view->OnCommand(ID_TOOL_PEN);
    view->InvalidateAll(false);
    const QImage penShot = Shot();
    for (int y = 0; y < penShot.height(); ++y)
        for (int x = 0; x < penShot.width(); ++x)
            ASSERT_NE(Rgb(penShot.pixel(x, y)), SELECTION_RED);
}

// Only the right and bottom edges stop at the map's last column and row.
INSTANTIATE_TEST_SUITE_P(
    Frames, SelectionFrameTest,
    ::testing::Values(
        FrameCase{"inside", 16, 16, {2, 3}, {5, 4}, {0, 0}, QRect(QPoint(32, 48), QPoint(95, 79))},
        FrameCase{
            "reversed", 16, 16, {5, 4}, {2, 3}, {0, 0}, QRect(QPoint(32, 48), QPoint(95, 79))},
        FrameCase{"past_the_map_scrolled",
                  16,
                  40,
                  {12, 20},
                  {21, 26},
                  {0, 200},
                  QRect(QPoint(192, 320), QPoint(271, 431))}),
    [](const auto& info) { return std::string(info.param.name); });

// The tool field holds a TOOL_ value, not the ID_TOOL_ command that OnCommand takes; the test
// translates one into the other.
struct PreviewCase {
    const char* name;
    int tool;
    uint32_t mapW, mapH;
    QPoint scroll;
    QPoint from, to;  // cells
};
void PrintTo(const PreviewCase& c, std::ostream* os) { *os << c.name; }

class PreviewTest : public ViewTest, public ::testing::WithParamInterface<PreviewCase> {
protected:
    using Cells = std::set<std::pair<int, int>>;
    // A cell cut by the window's edge is left out, since its sampled pixel may be off the screen.
    // Scrolled by 37, cell 2 covers window pixels -5 to 10 and does not count.
    bool WhollyOnScreen(const QImage& shot, int x, int y) const {
        const QPoint o = view->ScrollOrigin();
        return shot.rect().contains(QRect(x * 16 - o.x(), y * 16 - o.y(), 16, 16));
    }
    // The bound of 80 must match the loop that collects the committed cells, or the two sets could
    // differ just because one search stopped earlier.
    Cells CellsShowing(const QImage& shot, QRgb colour) const {
        Cells cells;
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 80; ++y)
                if (WhollyOnScreen(shot, x, y) && CellColourOnScreen(shot, x, y) == colour)
                    cells.insert({x, y});
        return cells;
    }
};

// The preview is photographed between press and release, when the document is still unwritten. The
// release then commits, and the cells read back from the document serve as the reference for both
// pictures.
TEST_P(PreviewTest, PreviewShowsTheCellsTheCommitWritesAndVanishesAfterwards) {
    const PreviewCase& c = GetParam();
    SetMapSize(*doc, *view, c.mapW, c.mapH);
    ScrollTo(c.scroll.x(), c.scroll.y());
    view->OnCommand(c.tool == TOOL_LINE ? ID_TOOL_LINE : ID_TOOL_RECT);
    SelectPaletteChips(1, 1, 1, 1);  // chip 9
    const QRgb chip = Rgb(ChipColour(9));
    Press(At(c.from.x(), c.from.y()));
    Move(At(c.to.x(), c.to.y()));
    const Cells preview = CellsShowing(Shot(), chip);
    Release(At(c.to.x(), c.to.y()));

    Cells committed;
    Cells drawnAfter;
    for (uint32_t x = 0; x < 80; ++x)
        for (uint32_t y = 0; y < 80; ++y)
            if (doc->Cell(x, y) == 9) committed.insert({x, y});
    const QImage after = Shot();
    const Cells shownAfter = CellsShowing(after, chip);
    Cells visibleCommitted;
    for (const auto& cell : committed) {
        if (!WhollyOnScreen(after, cell.first, cell.second)) continue;
        visibleCommitted.insert(cell);
        // A drag may write cells past the map. With mapW 10 a line to column 20 can leave chip 9
        // in column 11, which shows in the preview but must be black after the commit.
        const bool inMap = uint32_t(cell.first) <= c.mapW && uint32_t(cell.second) <= c.mapH;
        if (inMap) drawnAfter.insert(cell);
        // Past the map a committed cell is not drawn: the preview there is gone.
        EXPECT_EQ(CellColourOnScreen(after, cell.first, cell.second), inMap ? chip : BLACK);
    }
    // Without this check a drag that did nothing would pass, because the sets compared below would
    // all be empty.
    EXPECT_FALSE(committed.empty());
    EXPECT_EQ(preview, visibleCommitted);
    EXPECT_EQ(shownAfter, drawnAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, PreviewTest,
    ::testing::Values(PreviewCase{"line", TOOL_LINE, 16, 16, {0, 0}, {2, 2}, {9, 5}},
                      PreviewCase{"line_past_the_map", TOOL_LINE, 10, 16, {0, 0}, {2, 2}, {20, 3}},
                      PreviewCase{"line_scrolled", TOOL_LINE, 40, 40, {37, 21}, {14, 9}, {5, 3}},
                      PreviewCase{"rect_scrolled", TOOL_RECT, 40, 40, {45, 30}, {4, 4}, {9, 8}},
                      PreviewCase{
                          "rect_past_the_map", TOOL_RECT, 10, 10, {0, 0}, {7, 2}, {15, 14}}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the region of every paint the viewport gets.
class PaintRecorder : public QObject {
public:
    // Regions add up, since one move may lead to several paints. Returning false lets the viewport
    // still handle the event.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion region;
};

struct RepaintCase {
    const char* name;
    int toolId;        // 0: no button held
    QPoint from, to;   // cells
    QRegion expected;  // map pixels
};
void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }

class RepaintTest : public ViewTest, public ::testing::WithParamInterface<RepaintCase> {};

// The picture is not examined here, only the area Qt was asked to paint. A tool case holds the
// button from the first cell and moves to the second; the case without a tool only hovers.
TEST_P(RepaintTest, AMoveRepaintsOnlyWhatChanged) {
    const RepaintCase& c = GetParam();
    SetMapSize(*doc, *view, 40, 40);
    const QPoint scroll(21, 13);
    ScrollTo(scroll.x(), scroll.y());
    if (c.toolId) {
        view->OnCommand(c.toolId);
        Press(At(c.from.x(), c.from.y()));
    } else {
        Hover(At(c.from.x(), c.from.y()));
    }
    // Paints caused by the scroll, the tool change and the press are delivered now, before the
    // recorder listens, so that they are not counted as part of the move.
    QApplication::processEvents();
    PaintRecorder recorder;
    Viewport()->installEventFilter(&recorder);
    if (c.toolId)
        Move(At(c.to.x(), c.to.y()));
    else
        Hover(At(c.to.x(), c.to.y()));
    // Updates are queued, so the paint the move asked for reaches the recorder only once events
    // are processed.
    QApplication::processEvents();
    Viewport()->removeEventFilter(&recorder);
    // For the pen, cell (5, 4) starts at map pixel (80, 64), which scrolled by (21, 13) is window
    // pixel (59, 51). Parts outside the viewport are cut off, as no paint event can contain them.
    EXPECT_EQ(recorder.region, c.expected.translated(-scroll) & Viewport()->rect());
}

// Left and top are the first cells inside, right and bottom the first cells outside: Cells(5, 4,
// 6, 5) is the single cell (5, 4).
QRegion Cells(int l, int t, int r, int b) {
    return QRegion(l * 16, t * 16, (r - l) * 16, (b - t) * 16);
}

// The rect and select areas reach 4 cells left of and above the dragged cells and 3 beyond them
// right and below. The rect spans columns 5 to 8, which gives 1 to 11, so the excluded right edge
// is 12. The hover case expects just the cell left and the cell entered.
INSTANTIATE_TEST_SUITE_P(
    Moves, RepaintTest,
    ::testing::Values(RepaintCase{"pen", ID_TOOL_PEN, {3, 3}, {5, 4}, Cells(5, 4, 6, 5)},
                      RepaintCase{"rect", ID_TOOL_RECT, {8, 6}, {5, 9}, Cells(1, 2, 12, 13)},
                      RepaintCase{"select", ID_TOOL_SELECT, {3, 3}, {6, 7}, Cells(-1, -1, 10, 11)},
                      RepaintCase{
                          "hover", 0, {3, 3}, {6, 4}, Cells(3, 3, 4, 4) + Cells(6, 4, 7, 5)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The selection frame belongs to the window only, so a print shows the map as the window
// shows it without the frame.
TEST_F(PaintTest, PrintDrawsWhatTheWindowShowsWithoutTheSelectionFrame) {
    SetMapSize(*doc, *view, 40, 40);
    for (uint32_t x = 0; x <= 40; ++x)
        for (uint32_t y = 0; y <= 40; ++y) doc->SetCell(x, y, uint16_t((x + 5 * y) % 64));
    ScrollTo(45, 70);
    view->OnCommand(ID_TOOL_SELECT);
    Drag(At(5, 6), At(9, 8));
    const QImage framed = Shot();
    view->OnCommand(ID_TOOL_PEN);
    view->InvalidateAll(false);
    const QImage shot = Shot();
    // Proves that the frame was visible in the first shot; otherwise a print without it would show
    // nothing.
    ASSERT_NE(framed, shot);
    // The select tool is active again while printing, so the frame would be due in the window and
    // has to be absent from the print.
    view->OnCommand(ID_TOOL_SELECT);
    // QImage equality also compares size and format, so this image has to match what Shot()
    // returns in both. The white fill exposes any pixel the print leaves undrawn.
    QImage printed(Viewport()->size(), QImage::Format_RGB32);
    printed.fill(Qt::white);
    QPainter painter(&printed);
    view->PrintDraw(painter);
    painter.end();
    EXPECT_EQ(printed, shot);
}

}  // namespace

namespace {

// A plain function pointer is enough because the lambdas below capture nothing; whatever they
// change comes in as arguments.
struct SheetSwap {
    const char* name;
    void (*change)(CTessellorDoc& doc, CTessellorView& view, const QString& dir);
};

class OnePixelChipsTest : public ViewTest, public ::testing::WithParamInterface<SheetSwap> {};

// With 1 x 1 chips each map pixel is one sheet pixel, by the chip index rule; a window full of
// them must follow every change of the sheet or of the chips per row from one paint to the next.
TEST_P(OnePixelChipsTest, RepaintFollowsTheSheet) {
    doc->m_chipWidth = doc->m_chipHeight = 1;
    SetMapSize(*doc, *view, 400, 300);
    for (uint32_t x = 0; x <= 400; ++x)
        for (uint32_t y = 0; y <= 300; ++y) doc->SetCell(x, y, uint16_t((x * 5 + y * 128) % 16384));
    (void)Shot();
    // The shot just before this makes the view paint with the old sheet first, so anything it kept
    // from that paint would show up as a wrong pixel after the change.
    GetParam().change(*doc, *view, dir.path());
    view->InvalidateAll(true);
    const QImage shot = Shot();
    const QImage& sheet = view->m_chipSurface.Image();
    const uint32_t perRow = doc->m_chipBitmapWidth;
    for (int py = 0; py < shot.height(); py += 7)
        for (int px = 0; px < shot.width(); px += 5) {
            const uint16_t v = doc->Cell(uint32_t(px), uint32_t(py));
            // With one-pixel chips the chips per row equal the sheet width. Index 138 is sheet
            // pixel (10, 1) at 128 per row but (38, 1) at 100.
            const QPoint at(int(v % perRow), int(v / perRow));
            // At 100 per row the largest index, 16383, falls in row 163, below a sheet of 128
            // rows, and such a chip is drawn black.
            const QRgb want = sheet.rect().contains(at) ? sheet.pixel(at) : BLACK;
            ASSERT_EQ(Rgb(shot.pixel(px, py)), Rgb(want)) << "window pixel " << px << "," << py;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OnePixelChipsTest,
    testing::Values(SheetSwap{"AnotherSheetLoaded",
                              [](CTessellorDoc&, CTessellorView& view, const QString& dir) {
                                  QImage other(128, 128, QImage::Format_RGB32);
                                  other.fill(qRgb(250, 120, 5));
                                  const QString path = dir + "/other.bmp";
                                  // A failed assertion returns from this lambda only, and the test
                                  // that called it goes on.
                                  ASSERT_TRUE(other.save(path, "BMP"));
                                  view.LoadChipBitmap(path);
                              }},
                    SheetSwap{"SheetPixelEdited",
                              [](CTessellorDoc&, CTessellorView& view, const QString&) {
                                  QImage& sheet = view.m_chipSurface.Image();
                                  // The pixels change in place, with no load to announce it. Row 3
                                  // holds chips 384 to 511, which the map shows in its row 3 from
                                  // x = 0 to 25.
                                  for (int x = 0; x < 128; ++x) sheet.setPixel(x, 3, 0x123456);
                              }},
                    SheetSwap{"ChipBitmapWidthNarrowed",
                              [](CTessellorDoc& doc, CTessellorView&, const QString&) {
                                  doc.m_chipBitmapWidth = 100;
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
