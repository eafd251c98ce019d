// Save As and the text export aimed at a pipe that nobody reads: the editor must not wait for a
// reader that may never come, but say that the file was not written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_strings.h"
#include "platform/doc_manager.h"
#include "res/strings.h"
#include "support/scripted_dialogs.h"

namespace {

// A write that hangs is stopped by the alarm, which ends the test program with a failure.
constexpr unsigned HANG_SECONDS = 20;

class PipeTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        alarm(HANG_SECONDS);
    }
    void TearDown() override { alarm(0); }

    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.map");
    ScriptedDialogs dialogs;
    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
};

TEST_F(PipeTargetTest, SaveAsIsRefusedWithAMessage) {
    CDocManager manager(*doc, DocTypeStrings());
    doc->SetTitle("before.map");
    dialogs.fileNames << pipe;
    EXPECT_FALSE(manager.OnFileSaveAs());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("pipe.map")) << dialogs.messages[0].toStdString();
    // The reason is the program's own Japanese text, not the writer's English phrase.
    EXPECT_TRUE(dialogs.messages[0].contains(
        QStringLiteral("パイプを読み取っているプログラムがないため、書き込みませんでした。")))
        << dialogs.messages[0].toStdString();
    EXPECT_FALSE(dialogs.messages[0].contains("no process reads the pipe"));
    EXPECT_EQ(doc->GetTitle(), "before.map");
    struct stat st;
    ASSERT_EQ(stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(PipeTargetTest, TextExportIsRefusedWithAMessage) {
    dialogs.fileNames << pipe;
    doc->OnFileExportText();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("テキストファイルに書き込めませんでした"));
    struct stat st;
    ASSERT_EQ(stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
