/*
 * Sends mouse events to the palette window and checks which chips end up selected in the document.
 * The fixture registers doc before it creates wnd, so a press, its moves and its release on wnd
 * show up in doc's m_chipSel fields, as inclusive columns and rows. The drag itself is state of
 * the window, seen in m_buttonDown, and lasts until a release inside it. The table runs whole
 * drags on 16 x 12 chips, while the single tests keep the document's own 16-pixel chips.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>
#include <vector>

#include "palette_fixture.h"
#include "support/window_clicks.h"

namespace {

// Chips 16 wide and 12 high, so a mixed-up axis shows.
constexpr int CW = 16;
constexpr int CH = 12;

// A point off the chip's corner: InChip(5, 2) is (83, 26), and 83 / 16 = 5, 26 / 12 = 2.
QPoint InChip(int col, int row) { return QPoint(col * CW + 3, row * CH + 2); }

// One drag and the selection it must leave. The moves run in order and are empty for a plain
// click; the last one is also where the button comes up.
struct DragCase {
    const char* name;
    QPoint press;
    std::vector<QPoint> moves;
    int left, top, right, bottom;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DragCase; without
// it a failure would print the struct's raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class PaletteDragTest : public PaletteTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PaletteDragTest, SelectsChips) {
    const DragCase& c = GetParam();
    doc->m_chipWidth = CW;
    doc->m_chipHeight = CH;
    QTest::mousePress(wnd, Qt::LeftButton, {}, c.press);
    for (const QPoint& p : c.moves) QTest::mouseMove(wnd, p);
    // back() on an empty vector is undefined, so a click without moves is released where it was
    // pressed.
    QTest::mouseRelease(wnd, Qt::LeftButton, {}, c.moves.empty() ? c.press : c.moves.back());

    EXPECT_EQ(doc->m_chipSelLeft, c.left);
    EXPECT_EQ(doc->m_chipSelTop, c.top);
    EXPECT_EQ(doc->m_chipSelRight, c.right);
    EXPECT_EQ(doc->m_chipSelBottom, c.bottom);
    EXPECT_FALSE(wnd->m_buttonDown);
}

// A move past the right or bottom edge takes that edge along, and a move back inside brings the
// left or top edge to the pointer: columns 5, 8, 6 give 6 to 8, not 5 to 8. The edge clicks pin
// the division: pixel 48 is column 3 and row 4, pixel 47 is column 2 and row 3.
INSTANTIATE_TEST_SUITE_P(
    Rules, PaletteDragTest,
    ::testing::Values(
        DragCase{"ClickSelectsOneChip", InChip(5, 2), {}, 5, 2, 5, 2},
        DragCase{"ClickOnChipEdge", QPoint(3 * CW, 4 * CH), {}, 3, 4, 3, 4},
        DragCase{"ClickJustBeforeChipEdge", QPoint(3 * CW - 1, 4 * CH - 1), {}, 2, 3, 2, 3},
        DragCase{
            "RightGrowsThenLeftFollows", InChip(5, 1), {InChip(8, 1), InChip(6, 1)}, 6, 1, 8, 1},
        DragCase{"LeftFollowsBeforeRight", InChip(5, 1), {InChip(3, 1)}, 3, 1, 5, 1},
        DragCase{
            "BottomGrowsThenTopFollows", InChip(1, 5), {InChip(1, 8), InChip(1, 6)}, 1, 6, 1, 8},
        DragCase{"TopFollowsBeforeBottom", InChip(1, 5), {InChip(1, 3)}, 1, 3, 1, 5},
        DragCase{"BackToThePressChipKeepsTheGrownEdge",
                 InChip(2, 2),
                 {InChip(4, 4), InChip(2, 2)},
                 2,
                 2,
                 4,
                 4},
        DragCase{"BothAxesAtOnce", InChip(5, 5), {InChip(3, 8)}, 3, 5, 5, 8}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(PaletteTest, HoverWithoutPressChangesNothing) {
    doc->m_chipSelLeft = doc->m_chipSelRight = 1;
    doc->m_chipSelTop = doc->m_chipSelBottom = 1;
    // Chip 6 lies past the selection's right and bottom edges, and chip 0 before its left and top
    // ones, so a move wrongly taken as a drag would shift one of them.
    QTest::mouseMove(wnd, QPoint(100, 100));
    QTest::mouseMove(wnd, QPoint(3, 3));
    EXPECT_EQ(doc->m_chipSelLeft, 1);
    EXPECT_EQ(doc->m_chipSelRight, 1);
    EXPECT_EQ(doc->m_chipSelTop, 1);
    EXPECT_EQ(doc->m_chipSelBottom, 1);
}

TEST_F(PaletteTest, ReleaseOutsideLeavesTheDragGoing) {
    QTest::mousePress(wnd, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(wnd, Qt::LeftButton, {}, QPoint(-10, 200));
    EXPECT_TRUE(wnd->m_buttonDown);

    // The button is up, yet moving over the palette still extends the selection.
    QTest::mouseMove(wnd, QPoint(100, 70));
    EXPECT_EQ(doc->m_chipSelRight, 100 / 16);
    EXPECT_EQ(doc->m_chipSelBottom, 70 / 16);

    QTest::mouseRelease(wnd, Qt::LeftButton, {}, QPoint(100, 70));
    EXPECT_FALSE(wnd->m_buttonDown);
    // Column 130 / 16 = 8 would become the right edge if the drag were still on.
    QTest::mouseMove(wnd, QPoint(130, 130));
    EXPECT_EQ(doc->m_chipSelRight, 100 / 16);
}

TEST_F(PaletteTest, RightButtonSelectsNothing) {
    QTest::mousePress(wnd, Qt::RightButton, {}, QPoint(50, 50));
    QTest::mouseMove(wnd, QPoint(90, 90));
    QTest::mouseRelease(wnd, Qt::RightButton, {}, QPoint(90, 90));
    EXPECT_FALSE(wnd->m_buttonDown);
    EXPECT_EQ(doc->m_chipSelRight, 0);
    EXPECT_EQ(doc->m_chipSelBottom, 0);
}

TEST_F(PaletteTest, WithoutDocumentTheMouseIsIgnored) {
    RegisterMapDocument(nullptr);
    QTest::mousePress(wnd, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(wnd, QPoint(90, 90));
    QTest::mouseRelease(wnd, Qt::LeftButton, {}, QPoint(90, 90));
    // The document stayed alive in the fixture while unregistered; registering it again lets
    // TearDown delete the window in its usual state.
    RegisterMapDocument(doc.get());
    EXPECT_EQ(doc->m_chipSelRight, 0);
}

}  // namespace

namespace {

// On a scaled screen the pointer's position falls between whole pixels; the chip is the one
// that contains it, also when the event comes through the window as a real pointer's does and
// Qt Widgets hands the palette a rounded position.
TEST_F(PaletteTest, PressAndDragTakeTheChipThatHoldsThePointer) {
    // Rounding would pick the wrong chip here: 15.5 lies in chip 0 but rounds to 16, in chip 1,
    // and 47.67 lies in chip 2 but rounds to 48, in chip 3.
    const struct {
        QPointF press, move;
        int left, top, right, bottom;
    } cases[] = {
        {{15.5, 15.5}, {31.5, 31.5}, 0, 0, 1, 1},
        {{16.0, 0.5}, {47.67, 15.75}, 1, 0, 2, 0},
    };
    ASSERT_NE(wnd->windowHandle(), nullptr);
    for (const auto& c : cases)
        for (QObject* target :
             {static_cast<QObject*>(wnd), static_cast<QObject*>(wnd->windowHandle())}) {
            SCOPED_TRACE(testing::Message()
                         << c.press.x() << (target == wnd ? "" : " through the window"));
            const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton b,
                                  Qt::MouseButtons bs) {
                QMouseEvent event(type, at, at, wnd->mapToGlobal(at), b, bs, Qt::NoModifier);
                QApplication::sendEvent(target, &event);
            };
            // The third argument is the button that changed and the fourth those held afterwards,
            // so the move names no button and the release holds none.
            send(QEvent::MouseButtonPress, c.press, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseMove, c.move, Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, c.move, Qt::LeftButton, Qt::NoButton);
            EXPECT_EQ(doc->m_chipSelLeft, c.left);
            EXPECT_EQ(doc->m_chipSelTop, c.top);
            EXPECT_EQ(doc->m_chipSelRight, c.right);
            EXPECT_EQ(doc->m_chipSelBottom, c.bottom);
        }
}

}  // namespace

namespace {

// Two quick clicks on two chips within Qt's double-click distance: the second press, which Qt
// turns into a double click, picks its chip as a press does.
TEST_F(PaletteTest, TheSecondOfTwoQuickClicksPicksItsChip) {
    ASSERT_NE(wnd->windowHandle(), nullptr);
    // The clicks are two pixels apart but on either side of the edge at 32, so a lost second press
    // would leave column 1 selected.
    QuickClicks(wnd->windowHandle(), QPoint(31, 8), QPoint(33, 8));
    EXPECT_EQ(doc->m_chipSelLeft, 2);
    EXPECT_EQ(doc->m_chipSelRight, 2);
    EXPECT_FALSE(wnd->m_buttonDown);
}

}  // namespace
