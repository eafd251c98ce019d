#include <QFile>

#include "palette_fixture.h"

namespace {

TEST_F(PaletteTest, StartsAtTheLargestSizeOfTheInitialBitmap) {
    EXPECT_EQ(wnd->windowTitle(), "MapChip");
    EXPECT_TRUE(wnd->isWindow());
    EXPECT_EQ(wnd->size() + Frame(), QSize(140, 159));
    EXPECT_EQ(wnd->maximumSize() + Frame(), QSize(140, 159));
    // The black surface was made at the new window's client size, before any frame was known.
    EXPECT_TRUE(wnd->m_chipSurface.Image().rect().contains(wnd->rect()));
}

TEST_F(PaletteTest, LoadRaisesTheLimitWithoutResizing) {
    wnd->LoadChipBitmap(WriteBitmap("big.bmp", 256, 512));
    EXPECT_EQ(doc->m_chipBitmapWidth, 256u);
    EXPECT_EQ(doc->m_chipBitmapHeight, 512u);
    EXPECT_EQ(wnd->size() + Frame(), QSize(140, 159));
    EXPECT_EQ(wnd->maximumSize() + Frame(), QSize(268, 543));

    wnd->resize(1000, 1000);
    EXPECT_EQ(wnd->size() + Frame(), QSize(268, 543));
}

TEST_F(PaletteTest, SmallerBitmapLimitsOnlyLaterSizing) {
    wnd->LoadChipBitmap(WriteBitmap("tiny.bmp", 32, 32));
    EXPECT_EQ(wnd->size() + Frame(), QSize(140, 159));  // not shrunk by the load

    wnd->resize(30, 30);
    wnd->resize(1000, 1000);
    EXPECT_EQ(wnd->size() + Frame(), QSize(44, 63));
}

// The limit is the current sheet's, also after a larger sheet let the window grow: the load
// leaves the window as it is, and the next sizing is held to the new rule.
TEST_F(PaletteTest, LaterSizingFollowsTheCurrentSheetAfterALargerOne) {
    wnd->LoadChipBitmap(WriteBitmap("big.bmp", 256, 512));
    wnd->resize(QSize(250, 500) - Frame());
    ASSERT_EQ(wnd->size() + Frame(), QSize(250, 500));

    wnd->LoadChipBitmap(WriteBitmap("small.bmp", 64, 64));
    EXPECT_EQ(wnd->size() + Frame(), QSize(250, 500));  // not shrunk by the load
    for (const QSize outer : {QSize(200, 200), QSize(1000, 1000), QSize(240, 90)}) {
        wnd->resize(outer - Frame());
        EXPECT_EQ(wnd->size() + Frame(), outer.boundedTo(QSize(76, 95))) << outer.width();
    }
}

TEST_F(PaletteTest, FailedLoadsKeepTheEarlierBitmapAndSize) {
    wnd->LoadChipBitmap(WriteBitmap("good.bmp", 64, 48));
    const QImage before = wnd->m_chipSurface.Image().copy();

    QFile notBitmap(dir.filePath("text.bmp"));
    ASSERT_TRUE(notBitmap.open(QIODevice::WriteOnly));
    notBitmap.write("not a bitmap at all");
    notBitmap.close();
    for (const QString& path : {dir.filePath("missing.bmp"), notBitmap.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        dialogs.messages.clear();
        wnd->LoadChipBitmap(path);
        EXPECT_EQ(dialogs.messages, QStringList{"読み込みに失敗しました"});
        EXPECT_EQ(wnd->m_chipSurface.Image(), before);
        EXPECT_EQ(doc->m_chipBitmapWidth, 64u);
        EXPECT_EQ(doc->m_chipBitmapHeight, 48u);
    }
}

TEST_F(PaletteTest, TheExampleSheetLoads) {
    wnd->LoadChipBitmap(TESSELLOR_TEST_SOURCE_DIR "/../examples/chips.bmp");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(doc->m_chipBitmapWidth, 128u);
    EXPECT_EQ(doc->m_chipBitmapHeight, 128u);
    EXPECT_EQ(wnd->maximumSize() + Frame(), QSize(140, 159));
}

}  // namespace
