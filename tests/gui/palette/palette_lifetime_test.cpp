/*
 * Checks who owns the palette window and when it dies: closed by the user, destroyed along with
 * the main frame, or closed with no application object. A QPointer watches the window itself,
 * while the application's own pointer must become null as well.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include "gui/app/main_frame.h"
#include "gui/app/tessellor_app.h"
#include "gui/palette/map_chip_wnd.h"
#include "support/scripted_dialogs.h"

namespace {

TEST(PaletteLifetime, OwnedByTheMainFrameAndGoneForGoodWhenClosed) {
    ScriptedDialogs dialogs;
    CTessellorApp app;
    ASSERT_TRUE(app.InitInstance({}));
    QPointer<CMapChipWnd> palette = app.m_pChipWnd;
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->parentWidget(), app.GetMainFrame());
    EXPECT_TRUE(palette->isWindow());
    EXPECT_FALSE(palette->acceptDrops());

    palette->close();
    // Closing only schedules the deletion. No event loop runs here, so the pending delete has to
    // be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(palette.isNull());
    EXPECT_EQ(app.m_pChipWnd, nullptr);
}

TEST(PaletteLifetime, DestroyedWithTheMainFrame) {
    ScriptedDialogs dialogs;
    auto app = std::make_unique<CTessellorApp>();
    ASSERT_TRUE(app->InitInstance({}));
    QPointer<CMapChipWnd> palette = app->m_pChipWnd;
    // The frame is deleted while the application still exists, so that its m_pChipWnd can be read
    // afterwards.
    delete app->GetMainFrame();
    EXPECT_TRUE(palette.isNull());
    EXPECT_EQ(app->m_pChipWnd, nullptr);
}

TEST(PaletteLifetime, WithoutApplicationObjectItStillCloses) {
    // Allocated with new because closing the window deletes it.
    QPointer<CMapChipWnd> palette = new CMapChipWnd(nullptr);
    palette->show();
    palette->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(palette.isNull());
}

}  // namespace
