// Before New, Open, a dropped file or the end of the program throws a modified map away, the
// user is asked whether to save it, and every answer does what it says to the map and its file.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <memory>

#include "app_fixture.h"
#include "core/doc/tessellor_doc.h"
#include "gui/view/tessellor_view.h"
#include "res/command_ids.h"

namespace {

const QString EXIT_QUESTION = QStringLiteral("本当に終了しますか？");

// Gives an empty array both for an empty file and for one that cannot be opened, so a missing file
// shows up in the callers as a wrong size or content.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A drag enter and, when it was accepted, the drop.
void DropOn(QWidget* target, const QString& path) {
    // Both events hold only a pointer to this object, so it has to outlive the two sendEvent
    // calls; these deliver directly, so a local is enough.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // ASSERT_TRUE leaves the function, so a target that refuses the drag never gets the drop. The
    // macro needs a void return type, which is why nothing is returned here.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// The values index the names array in Name(), so both must keep the same order.
enum class Op { New, Open, Drop, Close };
// The order matters twice: for the names in Name() and for the reply array in the test, where
// FailingSave, the fourth value, also answers Yes.
enum class Answer { Yes, No, Cancel, FailingSave };

const char* Name(Op op) {
    static const char* const names[] = {"New", "Open", "Drop", "Close"};
    return names[int(op)];
}
const char* Name(Answer a) {
    static const char* const names[] = {"Yes", "No", "Cancel", "FailingSave"};
    return names[int(a)];
}

class SaveQuestionTest : public AppTest {
protected:
    // Starts on `folder`/a.map (4 x 5), opened from disk, then edits one cell of it.
    void StartModified(const QString& folder) {
        ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
        mapFile = WriteMap(folder + "/a.map", 4, 5);
        original = ReadAll(mapFile);
        other = WriteMap("b.map", 2, 3);
        ASSERT_TRUE(Start(mapFile));
        doc = app->GetDocument();
        doc->SetCell(1, 1, 77);
        doc->SetModifiedFlag(true);
        // Later checks count messages from zero and match buttons to them by position, so both
        // lists are emptied together once the start is over.
        dialogs.messages.clear();
        dialogs.buttons.clear();
    }

    // Carries out the command as the user would. Trigger, drop and close all run within the call,
    // so answers and file names must be queued beforehand.
    void Run(Op op) {
        switch (op) {
            case Op::New:
                Router().Action(ID_FILE_NEW)->trigger();
                break;
            case Op::Open:
                dialogs.fileNames << other;
                Router().Action(ID_FILE_OPEN)->trigger();
                break;
            case Op::Drop:
                DropOn(frame, other);
                break;
            case Op::Close:
                frame->close();
                break;
        }
        FlushDeletes();
    }

    // Borrowed from app, so it has to be fetched again whenever a test starts a new one.
    CTessellorDoc* doc = nullptr;
    QString mapFile;
    // The file's bytes from before the edit, against which the tests tell whether a save took
    // place.
    QByteArray original;
    QString other;
};

class SaveAnswerTest : public SaveQuestionTest,
                       public ::testing::WithParamInterface<std::tuple<Op, Answer>> {};

// Runs one command with one answer, then checks in turn the questions asked, the two files on
// disk, and the window and document. Yes and No let the command go on; Cancel and a failed save
// must leave everything as it was.
TEST_P(SaveAnswerTest, EachAnswerDoesWhatItSaysToTheMapAndItsFile) {
    const Op op = std::get<0>(GetParam());
    const Answer answer = std::get<1>(GetParam());
    // A save into a folder that is gone fails.
    StartModified(answer == Answer::FailingSave ? QStringLiteral("gone") : QStringLiteral("."));
    // The folder goes only after the map was opened from it, so the document still holds a path
    // that can no longer be written.
    if (answer == Answer::FailingSave) {
        ASSERT_TRUE(QDir(dir.filePath("gone")).removeRecursively());
    }

    // Closing asks two questions, so its first Yes is used up by the exit question. Close with
    // Cancel queues Yes, Cancel; New with Cancel queues Cancel alone.
    if (op == Op::Close) dialogs.answers << MsgResult::Yes;
    const MsgResult reply[] = {MsgResult::Yes, MsgResult::No, MsgResult::Cancel, MsgResult::Yes};
    dialogs.answers << reply[int(answer)];
    Run(op);

    // The exit question stays first; the save question names the map and offers three answers.
    QStringList asked;
    if (op == Op::Close) asked << EXIT_QUESTION;
    asked << QStringLiteral("a.map への変更を保存しますか？");
    // Stops here when a question is missing, since the at() below would otherwise read past the
    // end of the list.
    ASSERT_GE(dialogs.messages.size(), asked.size());
    EXPECT_EQ(dialogs.messages.mid(0, asked.size()), asked);
    EXPECT_EQ(dialogs.buttons.at(asked.size() - 1), MsgButtons::YesNoCancel);
    // Only a failing save has more to say: why it failed.
    EXPECT_EQ(dialogs.messages.size(), asked.size() + (answer == Answer::FailingSave ? 1 : 0));

    const bool goesOn = answer == Answer::Yes || answer == Answer::No;
    if (answer == Answer::Yes) {
        const QByteArray saved = ReadAll(mapFile);
        // Also guards the at() below: with H = 5 it reads offset 8 + 2 * (1 * 6 + 1) = 22, the low
        // byte of the cell.
        ASSERT_EQ(saved.size(), original.size());
        EXPECT_NE(saved, original);
        // Cell (1, 1) is at offset 8 + 2 * (1 * (H + 1) + 1).
        EXPECT_EQ(uint8_t(saved.at(8 + 2 * 7)), 77);
    } else if (answer == Answer::FailingSave) {
        EXPECT_FALSE(QFile::exists(mapFile));
    } else {
        EXPECT_EQ(ReadAll(mapFile), original);
    }
    // A 2 x 3 map is stored as 3 x 4 cells of two bytes after 8 bytes of header, 32 bytes in all.
    EXPECT_EQ(ReadAll(other).size(), 8 + 2 * 3 * 4);  // never written

    // Handled apart because a close that goes on destroys the frame. Frame and document are read
    // only where the close was called off.
    if (op == Op::Close) {
        EXPECT_EQ(frame.isNull(), goesOn);
        if (!goesOn) {
            EXPECT_TRUE(frame->isVisible());
            EXPECT_TRUE(doc->IsModified());
        }
        return;
    }
    ASSERT_FALSE(frame.isNull());
    // doc was fetched before the command, so these checks also expect New and Open to refill the
    // same document object instead of replacing it.
    EXPECT_EQ(doc->IsModified(), !goesOn);
    if (!goesOn) {
        EXPECT_EQ(doc->m_mapWidth, 4u);
        EXPECT_EQ(doc->Cell(1, 1), 77);
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("a.map - Tessellor"));
        return;
    }
    if (op == Op::New) {
        // New keeps the map on screen and forgets only its file.
        EXPECT_EQ(doc->Cell(1, 1), 77);
        EXPECT_EQ(doc->m_mapWidth, 4u);
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - Tessellor"));
        EXPECT_TRUE(doc->GetPathName().empty());
    } else {
        EXPECT_EQ(doc->m_mapWidth, 2u);
        // WriteMap numbers the cells from 1 down each column, and a column of b.map holds H + 1 =
        // 4 cells, so this is 6. The edited map would still show 77.
        EXPECT_EQ(doc->Cell(1, 1), 1 * 4 + 1 + 1);
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("b.map - Tessellor"));
    }
}

INSTANTIATE_TEST_SUITE_P(All, SaveAnswerTest,
                         ::testing::Combine(::testing::Values(Op::New, Op::Open, Op::Drop,
                                                              Op::Close),
                                            ::testing::Values(Answer::Yes, Answer::No,
                                                              Answer::Cancel, Answer::FailingSave)),
                         [](const ::testing::TestParamInfo<std::tuple<Op, Answer>>& info) {
                             // The first name is made a std::string because two plain char
                             // pointers cannot be added. Results read like Drop_FailingSave.
                             return std::string(Name(std::get<0>(info.param))) + "_" +
                                    Name(std::get<1>(info.param));
                         });

class UnmodifiedTest : public SaveQuestionTest, public ::testing::WithParamInterface<Op> {};

TEST_P(UnmodifiedTest, ASavedMapIsThrownAwayUnasked) {
    StartModified(QStringLiteral("."));
    // The cell still differs from the file; only the flag is cleared. This shows that the flag
    // alone decides whether the user is asked.
    doc->SetModifiedFlag(false);
    if (GetParam() == Op::Close) dialogs.answers << MsgResult::Yes;
    Run(GetParam());
    // Closing still asks its exit question, which does not depend on changes.
    EXPECT_EQ(dialogs.messages,
              GetParam() == Op::Close ? QStringList{EXIT_QUESTION} : QStringList{});
    EXPECT_EQ(ReadAll(mapFile), original);
}

INSTANTIATE_TEST_SUITE_P(All, UnmodifiedTest,
                         ::testing::Values(Op::New, Op::Open, Op::Drop, Op::Close),
                         [](const ::testing::TestParamInfo<Op>& info) {
                             return std::string(Name(info.param));
                         });

// A map without a file is saved through Save As; cancelling that dialog cancels the command.
TEST_F(SaveQuestionTest, AnUntitledMapIsSavedThroughSaveAs) {
    const struct {
        const char* name;
        const char* saveAsAnswer;  // "" cancels the dialog
        bool goesOn;
    } cases[] = {
        {"named", "c.map", true},
        {"cancelled", "", false},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh untitled map, but dialogs lives on through the loop, so its
        // records are emptied as well.
        app.reset();
        FlushDeletes();
        dialogs.fileRequests.clear();
        dialogs.messages.clear();
        ASSERT_TRUE(Start());
        doc = app->GetDocument();
        doc->SetCell(0, 0, 9);
        doc->SetModifiedFlag(true);
        const QString target = *c.saveAsAnswer ? dir.filePath(c.saveAsAnswer) : QString();
        dialogs.answers = {MsgResult::Yes};
        dialogs.fileNames = {target};
        Router().Action(ID_FILE_NEW)->trigger();

        EXPECT_EQ(dialogs.messages, QStringList{"無題 への変更を保存しますか？"}) << c.name;
        ASSERT_EQ(dialogs.fileRequests.size(), 1) << c.name;
        EXPECT_TRUE(dialogs.fileRequests.first().save) << c.name;
        EXPECT_EQ(doc->IsModified(), !c.goesOn) << c.name;
        if (c.goesOn) {
            // 17 * 17 cells are those of a 16 x 16 map with its extra column and row: 586 bytes
            // with the header.
            EXPECT_EQ(ReadAll(target).size(), 8 + 2 * 17 * 17) << c.name;
            // The save named the map c.map; the New that followed made it untitled again.
            EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - Tessellor")) << c.name;
        }
        // Holds in both cases, as New keeps the cells even when it goes on.
        EXPECT_EQ(doc->Cell(0, 0), 9) << c.name;
    }
}

// A key pressed while a stroke is still being drawn: what the stroke wrote is not lost.
TEST_F(SaveQuestionTest, AStrokeStillDrawnIsOfferedForSaving) {
    ASSERT_TRUE(Start(WriteMap("a.map", 4, 5)));
    CTessellorView* view = app->GetActiveView();
    QWidget* viewport = view->viewport();
    const QPoint origin = view->ScrollOrigin();
    // The points are given in map coordinates; subtracting the scroll origin turns them into
    // viewport positions.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(24, 24) - origin);
    QTest::mouseMove(viewport, QPoint(40, 24) - origin);
    // With the button still down the stroke has not marked the map yet, so the question below can
    // only come if the command itself takes the unfinished stroke into account.
    ASSERT_FALSE(app->GetDocument()->IsModified());

    dialogs.answers = {MsgResult::Cancel};
    Router().Action(ID_FILE_NEW)->trigger();
    EXPECT_EQ(dialogs.messages, QStringList{"a.map への変更を保存しますか？"});
    EXPECT_TRUE(app->GetDocument()->IsModified());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("a.map - Tessellor"));
    // Released only after the checks, so that they see the state while the button is held.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(40, 24) - origin);
}

}  // namespace
