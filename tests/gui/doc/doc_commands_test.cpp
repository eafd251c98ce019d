#include "gui/doc/doc_commands.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "core/doc/tessellor_doc.h"
#include "gui/app/main_frame.h"
#include "gui/app/tessellor_app.h"
#include "platform/command_target.h"
#include "res/command_ids.h"
#include "support/scripted_dialogs.h"

namespace {

TEST(DocCommands, HandlesItsOwnCommandsOnly) {
    auto doc = std::make_unique<CTessellorDoc>();
    CCmdTarget* target = DocCommandTarget(doc.get());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(DocCommandTarget(doc.get()), target);

    for (int id :
         {ID_MAP_RESIZE, ID_FILE_LOADCHIP, ID_FILE_EXPORTTEXT, ID_FILE_SAVE, ID_FILE_SAVE_AS}) {
        CCmdUI ui(id);
        EXPECT_TRUE(target->OnUpdateCommand(ui)) << id;
        EXPECT_TRUE(ui.m_enabled) << id;
    }
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_EDIT_UNDO, ID_APP_ABOUT, ID_VIEW_MAPTOOL}) {
        CCmdUI ui(id);
        EXPECT_FALSE(target->OnUpdateCommand(ui)) << id;
        EXPECT_FALSE(target->OnCommand(id)) << id;
    }
}

TEST(DocCommands, RunTheirDialogsOnTheirOwnDocument) {
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    auto doc = std::make_unique<CTessellorDoc>();
    auto other = std::make_unique<CTessellorDoc>();
    DocCommandTarget(other.get());

    dialogs.fileNames << dir.filePath("out.txt");
    EXPECT_TRUE(DocCommandTarget(doc.get())->OnCommand(ID_FILE_EXPORTTEXT));
    EXPECT_EQ(doc->GetTitle(), "out.txt");
    EXPECT_NE(other->GetTitle(), "out.txt");

    EXPECT_TRUE(DocCommandTarget(doc.get())->OnCommand(ID_FILE_LOADCHIP));
    ASSERT_EQ(dialogs.fileRequests.size(), 2);
    EXPECT_EQ(dialogs.fileRequests[1].title, "Open Bitmap File");
}

TEST(DocCommands, SaveAndSaveAsGoToTheDocumentManager) {
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    CTessellorApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CCmdTarget* target = DocCommandTarget(app.GetDocument());

    const QString path = dir.filePath("saved.map");
    dialogs.fileNames << path;
    EXPECT_TRUE(target->OnCommand(ID_FILE_SAVE_AS));
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_TRUE(dialogs.fileRequests[0].save);
    EXPECT_EQ(QFileInfo(path).size(), 586);

    EXPECT_TRUE(target->OnCommand(ID_FILE_SAVE));  // the document has its path now
    EXPECT_EQ(dialogs.fileRequests.size(), 1);
}

}  // namespace
