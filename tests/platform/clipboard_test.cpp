// The map block travels through the system clipboard as bytes under its own MIME type.
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

TEST(ClipboardTest, BlockComesBackByteForByteAsTheOnlyFormat) {
    // A 1 x 2 block with a zero cell, a high byte and the trailer.
    const QByteArray block("\x01\x00\x02\x00\x00\x00\xff\x80\x00\x00", 10);
    ASSERT_TRUE(SetClipboardMapBlock(block));

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList({CF_MAPBLOCK_MIME}));
    EXPECT_FALSE(data->hasText());

    QByteArray back;
    EXPECT_EQ(GetClipboardMapBlock(back), ClipboardBlock::Present);
    EXPECT_EQ(back, block);
}

TEST(ClipboardTest, OtherContentIsNoBlock) {
    QGuiApplication::clipboard()->setText(QStringLiteral("1 2 3"));
    QByteArray back("untouched");
    EXPECT_EQ(GetClipboardMapBlock(back), ClipboardBlock::Absent);
    EXPECT_EQ(back, QByteArray("untouched"));

    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(GetClipboardMapBlock(back), ClipboardBlock::Absent);
}

TEST(ClipboardTest, AnnouncedButEmptyBlockIsUnreadable) {
    auto* data = new QMimeData;
    data->setData(CF_MAPBLOCK_MIME, QByteArray());
    QGuiApplication::clipboard()->setMimeData(data);
    QByteArray back("untouched");
    EXPECT_EQ(GetClipboardMapBlock(back), ClipboardBlock::Unreadable);
    EXPECT_EQ(back, QByteArray("untouched"));
}

// Copying a block replaces text placed before, so a paste elsewhere gets no stale text.
TEST(ClipboardTest, BlockReplacesEarlierFormats) {
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    ASSERT_TRUE(SetClipboardMapBlock(QByteArray("\x00\x00\x00\x00\x00\x00", 6)));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

}  // namespace
