// A file name with control or bidirectional characters: the caption and the messages show them
// as escapes, while the file itself is opened and saved by its real name.
#include "app_fixture.h"
#include "core/doc/tessellor_doc.h"
#include "res/command_ids.h"

namespace {

TEST_F(AppTest, CaptionAndMessagesEscapeTheNameButTheFileKeepsIt) {
    const QString name = QString::fromUtf16(u"abc\u202Egpj\n.map");
    const QString path = WriteMap(name, 2, 2);
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(frame->windowTitle(), QString::fromUtf16(u"abc\\u202Egpj\\n.map - Tessellor"));
    EXPECT_EQ(QString::fromStdString(app->GetDocument()->GetPathName()), path);

    app->GetDocument()->m_mapWidth = 3;
    EXPECT_TRUE(Router().Execute(ID_FILE_SAVE));
    EXPECT_EQ(QFile(path).size(), 8 + 2 * 4 * 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name});

    // A refused open names the other file with its escapes, on one line with the sentence.
    const QString other = WriteFile(QString::fromUtf16(u"x\u2066\ty.map"), "short");
    dialogs.fileNames << other;
    EXPECT_TRUE(Router().Execute(ID_FILE_OPEN));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(
        dialogs.messages[0].contains(QString::fromUtf16(u"x\\u2066\\ty.map を開けませんでした。")))
        << dialogs.messages[0].toStdString();
}

}  // namespace
