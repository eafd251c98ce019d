// File Open aimed at what is not a map file: refused at once with a message naming the file,
// never a frozen editor waiting for a FIFO's writer.
#include <sys/stat.h>
#include <unistd.h>

#include "app_fixture.h"
#include "core/doc/tessellor_doc.h"
#include "res/command_ids.h"

namespace {

TEST_F(AppTest, OpenRefusesFoldersPipesAndDevicesWithoutWaiting) {
    const QString map = WriteMap("kept.map", 2, 2);
    ASSERT_TRUE(Start({map}));
    const QString fifo = dir.filePath("pipe.map");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.map"));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {fifo, "通常のファイルではありません"},
        {QStringLiteral("/dev/zero"), "通常のファイルではありません"},
        {dir.filePath("folder.map"), "フォルダー"},
    };
    // A blocked open would never return to the test; the alarm ends the run instead.
    alarm(20);
    for (const auto& c : cases) {
        dialogs.messages.clear();
        dialogs.fileNames << c.path;
        EXPECT_TRUE(Router().Execute(ID_FILE_OPEN));
        ASSERT_EQ(dialogs.messages.size(), 1) << c.path.toStdString();
        const QString& message = dialogs.messages[0];
        EXPECT_TRUE(message.startsWith(QDir::toNativeSeparators(c.path) + " を開けませんでした。"))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        EXPECT_EQ(frame->windowTitle(), QString("kept.map - Tessellor"));
        EXPECT_EQ(app->GetDocument()->m_mapWidth, 2u);
    }
    alarm(0);
}

}  // namespace
