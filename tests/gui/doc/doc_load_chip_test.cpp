#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include "core/doc/tessellor_doc.h"
#include "gui/app/main_frame.h"
#include "gui/app/tessellor_app.h"
#include "gui/palette/map_chip_wnd.h"
#include "gui/view/tessellor_view.h"
#include "platform/chip_sheet_file.h"
#include "platform/command_router.h"
#include "res/command_ids.h"
#include "support/scripted_dialogs.h"
#include "support/sheet_fixtures.h"

namespace {

const QString FAILED = "読み込みに失敗しました";

// The running application with its view and palette, and chip sheets to choose.
class LoadChipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.InitInstance({}));
        doc = app.GetDocument();
        view = app.GetActiveView();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(app.m_pChipWnd, nullptr);
    }
    // Writes a plain BMP of the given size into the temporary directory and returns its path.
    QString Sheet(const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(30, 160, 60));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    // The command as the menu item runs it, through the frame's route.
    void LoadChip() { app.GetMainFrame()->Router()->Execute(ID_FILE_LOADCHIP); }
    // The name has to be queued first, since the dialog is answered while the command runs.
    void Choose(const QString& path) {
        dialogs.fileNames << path;
        LoadChip();
    }
    // Closing leaves the deletion to a deferred event. No event loop runs here, so the event is
    // sent by hand, and only then is m_pChipWnd null.
    void ClosePalette() {
        app.m_pChipWnd->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(app.m_pChipWnd, nullptr);
    }

    // Declared before app, so the dialogs are in place when the application starts and outlive it.
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    CTessellorApp app;
    CTessellorDoc* doc = nullptr;
    CTessellorView* view = nullptr;
};

TEST_F(LoadChipTest, LoadsIntoBothWindowsAndNamesTheDocument) {
    Choose(Sheet("chips.bmp", 256, 512));

    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const CFileDialogRequest& request = dialogs.fileRequests[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.title, "Open Bitmap File");
    EXPECT_EQ(request.filter, "bitmap files(*.bmp)");
    EXPECT_EQ(request.defaultSuffix, "bmp");
    EXPECT_FALSE(request.mustExist);  // a missing name fails to load, told as any failure

    EXPECT_EQ(doc->GetTitle(), "chips.bmp");
    EXPECT_EQ(doc->m_chipBitmapWidth, 256u);
    EXPECT_EQ(doc->m_chipBitmapHeight, 512u);
    EXPECT_EQ(view->m_chipSurface.Image().size(), QSize(256, 512));
    EXPECT_EQ(app.m_pChipWnd->m_chipSurface.Image().size(), QSize(256, 512));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The sheet is decoded once: both surfaces hold the same pixels, also once both windows
// have painted from them.
TEST_F(LoadChipTest, BothWindowsShareOneDecodedSheet) {
    Choose(Sheet("chips.bmp", 64, 48));
    view->resize(200, 150);
    view->grab();
    app.m_pChipWnd->grab();
    const QImage& inView = view->m_chipSurface.Image();
    const QImage& inPalette = app.m_pChipWnd->m_chipSurface.Image();
    ASSERT_EQ(inView.size(), QSize(64, 48));
    EXPECT_EQ(inView.constBits(), inPalette.constBits());
    EXPECT_EQ(inView.cacheKey(), inPalette.cacheKey());
}

TEST_F(LoadChipTest, CancelChangesNothing) {
    const std::string title = doc->GetTitle();
    LoadChip();
    EXPECT_EQ(doc->GetTitle(), title);
    // 128 is the width recorded before any sheet is loaded.
    EXPECT_EQ(doc->m_chipBitmapWidth, 128u);
    EXPECT_TRUE(view->m_chipSurface.IsNull());
}

TEST_F(LoadChipTest, FailureIsToldByEachWindowAndKeepsTheEarlierBitmap) {
    Choose(Sheet("chips.bmp", 256, 512));
    Choose(dir.filePath("missing.bmp"));

    // One message from the view and one from the palette.
    EXPECT_EQ(dialogs.messages, QStringList({FAILED, FAILED}));
    // The document is named before the windows try the file, so the title changes even though the
    // load fails.
    EXPECT_EQ(doc->GetTitle(), "missing.bmp");
    EXPECT_EQ(doc->m_chipBitmapWidth, 256u);
    EXPECT_EQ(doc->m_chipBitmapHeight, 512u);
    EXPECT_EQ(view->m_chipSurface.Image().size(), QSize(256, 512));
    EXPECT_EQ(app.m_pChipWnd->m_chipSurface.Image().size(), QSize(256, 512));
}

TEST_F(LoadChipTest, AfterThePaletteIsClosedOnlyTheViewLoads) {
    ClosePalette();
    Choose(dir.filePath("missing.bmp"));
    EXPECT_EQ(dialogs.messages, QStringList{FAILED});

    Choose(Sheet("wide.bmp", 100, 40));
    // The count is still the one from the failure above; a successful load adds no message.
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(doc->m_chipBitmapWidth, 100u);  // recorded by the view alone
    EXPECT_EQ(doc->m_chipBitmapHeight, 40u);
    EXPECT_EQ(view->m_chipSurface.Image().size(), QSize(100, 40));
}

// The palette vanishes between the view's attempt and its own. The command has to look at
// m_pChipWnd after the view is done, because a pointer taken earlier would then point to a deleted
// window.
TEST_F(LoadChipTest, PaletteClosedDuringTheViewsFailureMessageIsLeftAlone) {
    // The user closes the palette while the view's message is up.
    struct ClosingDialogs : ScriptedDialogs {
        CTessellorApp* app = nullptr;
        MsgResult ShowMessage(const QString& text, MsgButtons buttons) override {
            // The palette is gone after the first message, so a further one must not try to close
            // it again.
            if (app->m_pChipWnd) {
                app->m_pChipWnd->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            return ScriptedDialogs::ShowMessage(text, buttons);
        }
    } closing;
    closing.app = &app;
    // Created after the fixture's dialogs, this object is the one asked from here on, so the name
    // is queued in it and the messages are read from it.
    closing.fileNames << dir.filePath("missing.bmp");
    LoadChip();
    EXPECT_EQ(closing.messages, QStringList{FAILED});
    EXPECT_EQ(app.m_pChipWnd, nullptr);
}

// Every kind of sheet file through the command: the view and the palette take what the
// loader accepts, and for what it refuses each says the loader's reason in its own words,
// leaving both surfaces and the recorded size as they were.
class LoadChipSheetFiles : public LoadChipTest,
                           public testing::WithParamInterface<sheetfix::SheetFixture> {};

TEST_P(LoadChipSheetFiles, BothWindowsTakeOrRefuseIt) {
    const sheetfix::SheetFixture& fixture = GetParam();
    const QString path =
        QString::fromStdString(sheetfix::MakeSheetFixture(fixture, dir.path().toStdString()));
    // The palette already has a picture before any load, so a refusal is checked against that
    // picture. The view has none yet, and its surface must stay null.
    const QImage paletteBefore = app.m_pChipWnd->m_chipSurface.Image().copy();
    Choose(path);  // a FIFO would hang here if it were waited on

    EXPECT_EQ(doc->GetTitle(), fixture.fileName);
    // The table says what to expect: None means that both windows show the fixture's exact pixels
    // and the document records their size.
    if (fixture.editor == ChipSheetRefusal::None) {
        EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
        EXPECT_EQ(view->m_chipSurface.Image(), fixture.pixels);
        EXPECT_EQ(app.m_pChipWnd->m_chipSurface.Image(), fixture.pixels);
        EXPECT_EQ(doc->m_chipBitmapWidth, uint32_t(fixture.pixels.width()));
        EXPECT_EQ(doc->m_chipBitmapHeight, uint32_t(fixture.pixels.height()));
        return;
    }
    // Asks the loader directly, so a wrong reason is caught even where the message would be the
    // same.
    const ChipSheetResult refused = LoadChipSheet(path.toStdString(), ChipSheetFormats::Bmp);
    EXPECT_EQ(int(refused.refusal), int(fixture.editor));
    // A name that is no file at all is named, with what it is.
    QString message = FAILED;
    // A folder and a FIFO add a second line with the path; other refusals are expected to give the
    // plain text alone.
    if (fixture.kind == sheetfix::Kind::Folder) message += "\n" + path + " はフォルダです。";
    if (fixture.kind == sheetfix::Kind::Fifo)
        message += "\n" + path + " は通常のファイルではありません。";
    EXPECT_EQ(dialogs.messages, QStringList({message, message}));
    EXPECT_TRUE(view->m_chipSurface.IsNull());
    EXPECT_EQ(app.m_pChipWnd->m_chipSurface.Image(), paletteBefore);
    EXPECT_EQ(doc->m_chipBitmapWidth, 128u);
    EXPECT_EQ(doc->m_chipBitmapHeight, 128u);
}

// The fixture's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LoadChipSheetFiles, testing::ValuesIn(sheetfix::SheetFixtures()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
