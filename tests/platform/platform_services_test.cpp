// Services that depend on the desktop: Qt's own Japanese texts, key locks, and the clipboard
// shared with other programs (on X11 only).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/clipboard.h"
#include "platform/key_locks.h"
#include "platform/translations.h"

namespace {

TEST(PlatformServicesTest, QtsOwnButtonsSpeakJapanese) {
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm";
    if (!QFile::exists(qm)) GTEST_SKIP() << "qt6-translations-l10n is not installed";
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(LoadQtTranslations(*app));
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

TEST(PlatformServicesTest, LocksAreKnownOnlyWhereTheWindowingSystemTells) {
    const CKeyLocks locks = QueryKeyLocks();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Every XKB keymap names these indicators; an X server starts with them off.
        EXPECT_EQ(locks.caps, LockState::Off);
        EXPECT_EQ(locks.num, LockState::Off);
        return;
    }
    EXPECT_EQ(locks.caps, LockState::Unknown);
    EXPECT_EQ(locks.num, LockState::Unknown);
    EXPECT_EQ(locks.scroll, LockState::Unknown);
    EXPECT_EQ(locks.kana, LockState::Unknown);
}

// Another program reads the block we placed and places one we read, unchanged.
TEST(PlatformServicesTest, OtherProgramsExchangeBlocksOnX11) {
    const QString xclip = QStandardPaths::findExecutable("xclip");
    if (QGuiApplication::platformName() != QLatin1String("xcb") || xclip.isEmpty())
        GTEST_SKIP() << "needs X11 and xclip";
    const QByteArray ours("\x01\x00\x01\x00\x2a\x00\x00\x00", 8);
    ASSERT_TRUE(SetClipboardMapBlock(ours));
    QProcess reader;
    reader.start(xclip, {"-selection", "clipboard", "-t", CF_MAPBLOCK_MIME, "-o"});
    // The clipboard is served from this process's event loop while xclip reads.
    while (!reader.waitForFinished(10)) QCoreApplication::processEvents();
    EXPECT_EQ(reader.readAllStandardOutput(), ours);

    const QByteArray theirs("\x02\x00\x01\x00\x05\x00\x06\x00\x00\x00", 10);
    QProcess writer;
    writer.start(xclip, {"-selection", "clipboard", "-t", CF_MAPBLOCK_MIME, "-i"});
    writer.write(theirs);
    writer.closeWriteChannel();
    ASSERT_TRUE(writer.waitForFinished(5000));
    QByteArray back;
    for (int i = 0; i < 200 && back != theirs; ++i) {
        QCoreApplication::processEvents();
        GetClipboardMapBlock(back);
    }
    EXPECT_EQ(back, theirs);
}

}  // namespace
