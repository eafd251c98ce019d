// The main frame's accelerators work while the palette has the keyboard focus, as keys
// pressed in a modeless window go through the main window's table.
#include <QApplication>
#include <QTest>

#include "app_fixture.h"
#include "core/doc/tessellor_doc.h"
#include "gui/palette/map_chip_wnd.h"
#include "gui/view/tessellor_view.h"

namespace {

enum class Effect { Undo, OpenDialog, SaveAsDialog, NewMap };

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Effect effect;
};

constexpr uint32_t MAP_W = 4;
constexpr uint32_t MAP_H = 5;

TEST_F(AppTest, FrameAcceleratorsWorkWhileThePaletteIsActive) {
    const KeyCase cases[] = {
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, Effect::Undo},
        {"Alt+Backspace", Qt::Key_Backspace, Qt::AltModifier, Effect::Undo},
        {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, Effect::OpenDialog},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, Effect::SaveAsDialog},
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, Effect::NewMap},
    };
    for (const KeyCase& c : cases) {
        app.reset();
        FlushDeletes();
        dialogs.fileRequests.clear();
        const bool untitled = c.effect == Effect::SaveAsDialog;
        ASSERT_TRUE(Start(untitled ? QString() : WriteMap("k.map", MAP_W, MAP_H)));
        CTessellorDoc* doc = app->GetDocument();
        CTessellorView* view = app->GetActiveView();
        // A pen click on cell (1, 1) with chip 0 over the map's own value.
        const uint16_t before = doc->Cell(1, 1);
        const QPoint cell = QPoint(24, 24) - view->ScrollOrigin();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
        ASSERT_EQ(doc->Cell(1, 1), 0) << c.name;

        CMapChipWnd* palette = app->m_pChipWnd;
        palette->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(palette)) << c.name;
        ASSERT_EQ(QApplication::activeWindow(), palette) << c.name;
        // The click made the map modified: New asks first, and No lets it go on.
        if (c.effect == Effect::NewMap) dialogs.answers = {MsgResult::No};
        QTest::keyClick(palette, c.key, c.modifiers);

        switch (c.effect) {
            case Effect::Undo:
                EXPECT_EQ(doc->Cell(1, 1), before) << c.name;
                break;
            case Effect::OpenDialog:
                ASSERT_EQ(dialogs.fileRequests.size(), 1) << c.name;
                EXPECT_FALSE(dialogs.fileRequests.first().save) << c.name;
                break;
            case Effect::SaveAsDialog:
                ASSERT_EQ(dialogs.fileRequests.size(), 1) << c.name;
                EXPECT_TRUE(dialogs.fileRequests.first().save) << c.name;
                break;
            case Effect::NewMap:
                EXPECT_EQ(frame->windowTitle(), QString("無題 - Tessellor")) << c.name;
                break;
        }
    }
}

}  // namespace
