/*
 * Runs the document's menu commands against a real document and document manager, with scripted
 * answers to the file dialogs and a recorder in place of the windows. A test queues file names
 * where a dialog will ask for one, issues a command, and then reads the document's title, the
 * recorded calls, the dialog requests or the files written to a temporary folder.
 */
#include "gui/doc/doc_commands.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_strings.h"
#include "gui/doc/recording_windows.h"
#include "platform/doc_manager.h"
#include "res/command_ids.h"
#include "support/scripted_dialogs.h"

namespace {

class DocCommandsTest : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    CTessellorDoc doc;
    // Built from doc, and commands in turn from doc, manager and windows, so these members have to
    // stay declared in this order.
    CDocManager manager{doc, DocTypeStrings()};
    CRecordingWindows windows;
    CDocCommands commands{doc, manager, windows};
};

TEST_F(DocCommandsTest, HandlesItsOwnCommandsOnly) {
    for (int id :
         {ID_MAP_RESIZE, ID_FILE_LOADCHIP, ID_FILE_EXPORTTEXT, ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        CCmdUI ui(id);
        EXPECT_TRUE(commands.OnUpdateCommand(ui)) << id;
        EXPECT_TRUE(ui.m_enabled) << id;
    }
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_EDIT_UNDO, ID_APP_ABOUT, ID_VIEW_MAPTOOL}) {
        CCmdUI ui(id);
        EXPECT_FALSE(commands.OnUpdateCommand(ui)) << id;
        EXPECT_FALSE(commands.OnCommand(id)) << id;
    }
}

// The chosen file names the document before the windows load it, and a cancelled dialog
// asks nothing of them.
TEST_F(DocCommandsTest, ChipLoadingNamesTheDocumentThenAsksTheWindows) {
    // No file name is queued, so the dialog counts as cancelled; the command still reports itself
    // as handled.
    EXPECT_TRUE(commands.OnCommand(ID_FILE_LOADCHIP));  // cancelled
    EXPECT_TRUE(windows.m_calls.isEmpty());

    const QString path = dir.filePath("chips.bmp");
    dialogs.fileNames << path;
    std::string titleWhenLoaded;
    // Takes the title at the moment of the load call, since a title read afterwards could not show
    // which came first.
    windows.m_onLoad = [&] { titleWhenLoaded = doc.GetTitle(); };
    commands.OnCommand(ID_FILE_LOADCHIP);
    EXPECT_EQ(titleWhenLoaded, "chips.bmp");
    EXPECT_EQ(windows.m_calls, QStringList{"load " + path});
    // The cancelled attempt was recorded too, so index 1 is the dialog that got the path.
    ASSERT_EQ(dialogs.fileRequests.size(), 2);
    EXPECT_EQ(dialogs.fileRequests[1].title, "Open Bitmap File");
}

TEST_F(DocCommandsTest, ExportRunsOnItsOwnDocument) {
    dialogs.fileNames << dir.filePath("out.txt");
    EXPECT_TRUE(commands.OnCommand(ID_FILE_EXPORTTEXT));
    EXPECT_EQ(doc.GetTitle(), "out.txt");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("out.txt")));
    EXPECT_TRUE(windows.m_calls.isEmpty());
}

TEST_F(DocCommandsTest, SaveAndSaveAsGoToTheDocumentManager) {
    const QString path = dir.filePath("saved.map");
    dialogs.fileNames << path;
    EXPECT_TRUE(commands.OnCommand(ID_FILE_SAVE_AS));
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_TRUE(dialogs.fileRequests[0].save);
    EXPECT_EQ(QFileInfo(path).size(), 586);

    EXPECT_TRUE(commands.OnCommand(ID_FILE_SAVE));  // the document has its path now
    EXPECT_EQ(dialogs.fileRequests.size(), 1);
}

}  // namespace
