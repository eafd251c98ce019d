// On a scaled screen the pointer's position falls between whole pixels; the cell is the one
// that contains it, so the last screen pixels of a cell still belong to that cell.
#include <QWindow>

#include "view_fixture.h"

namespace {

struct PointerCase {
    QPointF at;  // window position, 16 x 16 chips, not scrolled
    QPoint cell;
};

const PointerCase CASES[] = {
    {{15.5, 15.5}, {0, 0}},    // the last device pixel of cell (0, 0) at scale 2
    {{15.75, 0.25}, {0, 0}},   // ... and at scale 4
    {{31.34, 47.67}, {1, 2}},  // at scale 1.5
    {{16.0, 32.0}, {1, 2}},   {{0.0, 16.5}, {0, 1}},
};

void Send(QWidget* target, QEvent::Type type, const QPointF& at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST_F(ViewTest, PressMoveAndPickTakeTheCellThatHoldsThePointer) {
    view->OnCommand(ID_TOOL_SELECT);
    ASSERT_EQ(view->ScrollOrigin(), QPoint(0, 0));
    for (const PointerCase& c : CASES) {
        SCOPED_TRACE(testing::Message() << c.at.x() << ", " << c.at.y());
        Send(Viewport(), QEvent::MouseButtonPress, c.at, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(QPoint(doc->m_selStartX, doc->m_selStartY), c.cell);
        Send(Viewport(), QEvent::MouseButtonRelease, c.at, Qt::LeftButton, Qt::NoButton);

        Send(Viewport(), QEvent::MouseMove, c.at, Qt::NoButton, Qt::NoButton);
        // Paste aims at the cell of the last mouse position.
        EXPECT_EQ(QPoint(view->m_lastMouse.x() / 16, view->m_lastMouse.y() / 16), c.cell);

        // The cell under the pointer holds a chip index of its own, which the pick selects.
        doc->SetCell(uint32_t(c.cell.x()), uint32_t(c.cell.y()),
                     uint16_t(9 + c.cell.x() + 8 * c.cell.y()));
        Send(Viewport(), QEvent::MouseButtonPress, c.at, Qt::RightButton, Qt::RightButton);
        Send(Viewport(), QEvent::MouseButtonRelease, c.at, Qt::RightButton, Qt::NoButton);
        EXPECT_EQ(QPoint(doc->m_chipSelLeft, doc->m_chipSelTop), c.cell + QPoint(1, 1));
    }
}

// The same positions as a real pointer brings them, through the window: Qt Widgets rounds what it
// hands the viewport, so the cell must come from the window's exact position.
TEST_F(ViewTest, ThroughTheWindowThePointersCellIsTheOneThatHoldsIt) {
    view->OnCommand(ID_TOOL_SELECT);
    QWindow* window = view->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPointF origin = Viewport()->mapTo(view->window(), QPointF(0, 0));
    for (const PointerCase& c : CASES) {
        SCOPED_TRACE(testing::Message() << c.at.x() << ", " << c.at.y());
        const QPointF at = origin + c.at;
        QMouseEvent press(QEvent::MouseButtonPress, at, at, window->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        EXPECT_EQ(QPoint(doc->m_selStartX, doc->m_selStartY), c.cell);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, window->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
    }
}

}  // namespace
