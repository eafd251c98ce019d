/*
 * Exports a document's cells as text through OnFileExportText, with the file dialog answered from
 * a queue of names. The fixture gives the document a title, a path and two cells, and each test
 * then checks the written file, the title and the messages shown. A test that queues no name
 * stands for a cancelled dialog.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/doc/tessellor_doc.h"
#include "support/scripted_dialogs.h"

namespace {

class ExportTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc->SetTitle("village.map");
        doc->SetPathName("/maps/village.map");
        doc->SetCell(3, 0, 5);
        doc->SetCell(0, 16, 2);
    }
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
};

TEST_F(ExportTextTest, WritesTheChosenFileAndNamesItInTheTitle) {
    const QString path = dir.filePath("cells.txt");
    dialogs.fileNames << path;
    doc->OnFileExportText();

    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const CFileDialogRequest& request = dialogs.fileRequests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Save txt file");
    EXPECT_EQ(request.filter, "bitmap files(*.txt)");
    EXPECT_EQ(request.defaultSuffix, "txt");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One line for each of the two cells set, and the row is written as 15 - y: row 0 becomes 15
    // and row 16 becomes -1. The cell in row 0 comes first although its column is higher.
    EXPECT_EQ(file.readAll(), QByteArray("3 15 ;5\n0 -1 ;2\n"));
    EXPECT_EQ(doc->GetTitle(), "cells.txt");
    // The export changes the title alone; the path still belongs to the map.
    EXPECT_EQ(doc->GetPathName(), "/maps/village.map");
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ExportTextTest, CancelChangesNothing) {
    doc->OnFileExportText();
    EXPECT_EQ(doc->GetTitle(), "village.map");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ExportTextTest, UnwritableFileIsReported) {
    // The export does not create missing folders, so opening this file for writing fails.
    const QString missingFolder = dir.filePath("no/such/folder/cells.txt");
    dialogs.fileNames << missingFolder;
    doc->OnFileExportText();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith("テキストファイルに書き込めませんでした"));
    EXPECT_TRUE(dialogs.messages[0].contains("cells.txt"));
    EXPECT_EQ(doc->GetTitle(), "cells.txt");  // the title was set before the write
}

TEST_F(ExportTextTest, NonAsciiPathReachesTheFileSystem) {
    // The name must survive the way from QString through the document's std::string title and to
    // the disk.
    const QString path = dir.filePath("地図.txt");
    dialogs.fileNames << path;
    doc->OnFileExportText();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(doc->GetTitle(), "地図.txt");
}

}  // namespace
