#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "app_fixture.h"
#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"
#include "gui/palette/map_chip_wnd.h"
#include "gui/view/tessellor_view.h"

namespace {

// Notes the map width the document held when the first window was shown.
class FirstShowWatcher : public QObject {
public:
    FirstShowWatcher() { qApp->installEventFilter(this); }
    int widthAtFirstShow = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && widthAtFirstShow < 0 && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            if (CTessellorDoc* doc = GetMapDocument()) widthAtFirstShow = int(doc->m_mapWidth);
        }
        return false;
    }
};

// Notes whether the map view had been painted by the time the palette got its first event.
class PaintOrderWatcher : public QObject {
public:
    PaintOrderWatcher() { qApp->installEventFilter(this); }
    bool viewPainted = false;
    bool paletteSeen = false;
    bool viewPaintedBeforePalette = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!paletteSeen && qobject_cast<CMapChipWnd*>(watched)) {
            paletteSeen = true;
            viewPaintedBeforePalette = viewPainted;
        }
        if (event->type() == QEvent::Paint && watched->parent() &&
            qobject_cast<CTessellorView*>(watched->parent()))
            viewPainted = true;
        return false;
    }
};

int VisibleWindows() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) count += w->isVisible() ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(AppTest, StartsUntitledWithFrameAndPaletteAboveIt) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(GetMapDocument(), app->GetDocument());
    EXPECT_EQ(frame->windowTitle(), QString("無題 - Tessellor"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->frameGeometry().size(), QSize(640, 480));
    EXPECT_EQ(frame->centralWidget(), static_cast<QWidget*>(app->GetActiveView()));

    CMapChipWnd* palette = app->m_pChipWnd;
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->windowTitle(), QString("MapChip"));
    // Owned by the frame and a window of its own, so it stays above its owner.
    EXPECT_TRUE(palette->isWindow());
    EXPECT_EQ(palette->parentWidget(), frame.data());
    ASSERT_NE(palette->windowHandle(), nullptr);
    EXPECT_EQ(palette->windowHandle()->transientParent(), frame->windowHandle());
    // An ordinary frame window, not a tool window: it asks for the minimise and maximise boxes.
    EXPECT_EQ(palette->windowType(), Qt::Window);
    EXPECT_TRUE(palette->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(palette->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(AppTest, PaintsTheFrameBeforeMakingThePalette) {
    PaintOrderWatcher watcher;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(watcher.paletteSeen);
    EXPECT_TRUE(watcher.viewPaintedBeforePalette);
}

TEST_F(AppTest, MapArgumentIsOpenBeforeAnyWindowShows) {
    const QString path = WriteMap("start.map", 3, 2);
    FirstShowWatcher watcher;
    ASSERT_TRUE(Start({path}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(watcher.widthAtFirstShow, 3);
    CTessellorDoc* doc = app->GetDocument();
    EXPECT_EQ(doc->m_mapHeight, 2u);
    EXPECT_EQ(doc->Cell(1, 0), 4);  // column 1 starts after the 3 cells of column 0
    EXPECT_EQ(frame->windowTitle(), QString("start.map - Tessellor"));
    EXPECT_NE(app->m_pChipWnd, nullptr);
}

struct BadStart {
    const char* name;
    QByteArray bytes;  // empty: the file does not exist
};

class BadStartTest : public AppTest, public ::testing::WithParamInterface<BadStart> {};

TEST_P(BadStartTest, FailsAfterTheMessageWithNoWindowShown) {
    const BadStart& c = GetParam();
    const QString path =
        c.bytes.isEmpty() ? dir.filePath("missing.map") : WriteFile("bad.map", c.bytes);
    EXPECT_FALSE(Start({path}));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(VisibleWindows(), 0);
    EXPECT_EQ(app->m_pChipWnd, nullptr);
    EXPECT_TRUE(frame.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadStartTest,
    ::testing::Values(BadStart{"Missing", {}},
                      // the header asks for 16 x 16 but only a few cells follow
                      BadStart{"TooShort", QByteArray("\x10\0\0\0\x10\0\0\0\1\0\2\0", 12)},
                      // W beyond the grid
                      BadStart{"TooLarge",
                               QByteArray("\xff\x03\0\0\0\0\0\0", 8) + QByteArray(2 * 1024, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, ClosingThePaletteClearsItsPointerAndChipSelectionStillWorks) {
    ASSERT_TRUE(Start());
    app->m_pChipWnd->close();
    FlushDeletes();
    EXPECT_EQ(app->m_pChipWnd, nullptr);
    app->GetDocument()->SelectChipByIndex(3);  // must leave the absent palette alone
    EXPECT_EQ(app->GetDocument()->m_chipSelLeft, 3);
    EXPECT_TRUE(frame->isVisible());
}
