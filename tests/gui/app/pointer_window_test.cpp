// A real pointer's press reaches the editor through the window that holds the map view, as
// the platform delivers it: at a position between whole pixels on a scaled screen.
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "app_fixture.h"
#include "core/doc/tessellor_doc.h"
#include "gui/view/tessellor_view.h"
#include "res/command_ids.h"

TEST_F(AppTest, APressBetweenPixelsSelectsTheCellThatHoldsIt) {
    ASSERT_TRUE(Start(WriteMap("cells.map", 20, 20)));
    CTessellorView* view = app->GetActiveView();
    ASSERT_NE(view, nullptr);
    view->OnCommand(ID_TOOL_SELECT);
    QWidget* host = view->viewport();
    while (!host->windowHandle()) host = host->parentWidget();
    QWindow* window = host->windowHandle();
    const struct {
        QPointF at;  // in the viewport
        QPoint cell;
    } cases[] = {{{15.5, 15.5}, {0, 0}}, {{31.34, 47.67}, {1, 2}}, {{16.0, 32.5}, {1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << ", " << c.at.y());
        const QPointF at = view->viewport()->mapTo(host, c.at);
        const QPointF global = window->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
        EXPECT_EQ(QPoint(app->GetDocument()->m_selStartX, app->GetDocument()->m_selStartY), c.cell);
    }
}
