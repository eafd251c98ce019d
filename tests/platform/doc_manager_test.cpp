// New, Open, Save and Save As as the user meets them: titles, paths, messages and the files.
#include "platform/doc_manager.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <memory>

#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_strings.h"
#include "res/strings.h"
#include "support/scripted_dialogs.h"

namespace {

// The number of cells is given apart from w and h, so a test can build a file whose length
// disagrees with its header. Each cell takes two bytes, low byte first, and holds its own index
// modulo 256: MapBytes(2, 3, 12) gives 8 + 24 = 32 bytes, with the values 0 to 11.
QByteArray MapBytes(uint32_t w, uint32_t h, size_t cells) {
    QByteArray bytes;
    for (uint32_t v : {w, h})
        for (int i = 0; i < 4; ++i) bytes.append(char((v >> (8 * i)) & 0xFF));
    for (size_t i = 0; i < cells; ++i) bytes.append(char(i & 0xFF)).append(char(0));
    return bytes;
}

// A file that can't be opened reads as empty, the same as one with no bytes, so comparisons need a
// non-empty expected value to prove that the file exists.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as failure, so a test never goes on with a truncated input file. Opening
// with WriteOnly discards what the file held before.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Each test starts from a document with a title, a path and two marked cells, so a change to any
// of them shows. The two hooks log their names in calls, which lets tests check both which of them
// ran and in what order.
class DocManagerTest : public ::testing::Test {
protected:
    DocManagerTest() : doc(std::make_unique<CTessellorDoc>()), manager(*doc, DocTypeStrings()) {
        manager.m_invalidateView = [this] { calls << "invalidate"; };
        manager.m_initialUpdate = [this] { calls << "initialUpdate"; };
        doc->SetTitle("before.map");
        doc->SetPathName("/somewhere/before.map");
        // Cell (5, 5) lies outside the small maps the tests open and (0, 0) lies inside every one.
        // Tests that expect one message or none rely on these edits leaving the modified flag
        // clear, since a set flag brings up the save question first.
        doc->SetCell(5, 5, 7);
        doc->SetCell(0, 0, 3);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // The manager is built from *doc, so doc must stay declared before it: members are initialised
    // in the order of declaration, not in that of the constructor's list.
    std::unique_ptr<CTessellorDoc> doc;
    CDocManager manager;
    QStringList calls;
};

// The size cases show the rule: a 16 x 16 map has 17 x 17 cells, so it needs 8 + 2 * 289 = 586
// bytes, and 100 cells give only 208. wide.map has exactly the length its header asks for, so only
// its width can refuse it. In tall.map the height plus one wraps to 0 in 32 bits, which would make
// an 8-byte file look complete if the height itself were not checked.
TEST_F(DocManagerTest, RefusedFileChangesNothingAndSaysWhy) {
    const struct {
        const char* name;
        QByteArray bytes;  // null: the file does not exist
        const char* reason;
    } cases[] = {
        {"short.map", MapBytes(16, 16, 100), "586"},
        {"header.map", QByteArray("\x10\x00\x00", 3), "8"},
        {"empty.map", QByteArray(""), "8"},
        {"wide.map", MapBytes(1023, 0, 1024), "1023"},
        {"tall.map", MapBytes(0, 0xFFFFFFFFu, 0), "4294967295"},
        {"missing.map", QByteArray(), ""},
    };
    // The whole grid is compared, not just the 17 x 17 cells in use, so a load that had begun to
    // write before it was refused would show up anywhere in the array.
    const auto before = std::make_unique<CTessellorDoc>();
    std::memcpy(before->m_cells, doc->m_cells, GRID_BYTES);
    for (const auto& c : cases) {
        const QString path = Path(c.name);
        // The test is for null, not for empty: an empty array still has to produce a file, one
        // with no bytes.
        if (!c.bytes.isNull()) {
            ASSERT_TRUE(WriteAll(path, c.bytes));
        }
        dialogs.messages.clear();

        EXPECT_FALSE(manager.OpenDocumentFile(path)) << c.name;
        EXPECT_EQ(doc->m_mapWidth, 16u) << c.name;
        EXPECT_EQ(doc->m_mapHeight, 16u) << c.name;
        EXPECT_EQ(std::memcmp(before->m_cells, doc->m_cells, GRID_BYTES), 0) << c.name;
        EXPECT_EQ(doc->GetTitle(), "before.map");
        EXPECT_EQ(doc->GetPathName(), "/somewhere/before.map");
        EXPECT_TRUE(calls.isEmpty()) << c.name;
        ASSERT_EQ(dialogs.messages.size(), 1) << c.name;
        EXPECT_TRUE(dialogs.messages[0].contains(QString::fromUtf8(c.name))) << c.name;
        EXPECT_TRUE(dialogs.messages[0].contains(QString::fromUtf8(c.reason)))
            << c.name << ": " << dialogs.messages[0].toStdString();
    }
}

// A 2 x 3 map has 3 x 4 = 12 cells, so this file is complete. Its second cell, value 1, must land
// in Cell(0, 1), which pins the order in which cells are read.
TEST_F(DocManagerTest, OpenThroughTheDialogTakesTheFullPathAndTheName) {
    QByteArray bytes = MapBytes(2, 3, 12);
    ASSERT_TRUE(WriteAll(Path("small.map"), bytes));
    dialogs.fileNames << Path("small.map");

    EXPECT_TRUE(manager.OnFileOpen());
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_FALSE(dialogs.fileRequests[0].save);
    EXPECT_EQ(dialogs.fileRequests[0].filter, QStringLiteral("Tessel ﾌｧｲﾙ (*.map)"));
    EXPECT_EQ(doc->GetTitle(), "small.map");
    EXPECT_EQ(QString::fromStdString(doc->GetPathName()), Path("small.map"));
    EXPECT_EQ(calls, QStringList({"invalidate", "initialUpdate"}));
    EXPECT_EQ(doc->m_mapWidth, 2u);
    EXPECT_EQ(doc->Cell(0, 1), 1);
    EXPECT_EQ(doc->Cell(5, 5), 7);  // outside the file's range: kept
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Cancelling changes nothing.
    calls.clear();
    // The one queued file name was used up by the first open, so this dialog returns none.
    EXPECT_FALSE(manager.OnFileOpen());
    EXPECT_EQ(doc->GetTitle(), "small.map");
    EXPECT_TRUE(calls.isEmpty());
}

// The current folder belongs to the whole process, so it is put back before the path is checked.
// The open is an EXPECT, not an ASSERT, so that a failure can't skip that step.
TEST_F(DocManagerTest, RelativePathIsKeptAsAFullPath) {
    ASSERT_TRUE(WriteAll(Path("rel.map"), MapBytes(0, 0, 1)));
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(manager.OpenDocumentFile("rel.map"));
    QDir::setCurrent(old);
    EXPECT_EQ(QString::fromStdString(doc->GetPathName()), Path("rel.map"));
}

// New logs only initialUpdate, while an open logs invalidate first. The cells survive; the title
// and the path are what is reset.
TEST_F(DocManagerTest, NewKeepsTheMapAndForgetsTheFile) {
    EXPECT_TRUE(manager.OnFileNew());
    EXPECT_EQ(doc->GetTitle(), "無題");
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(doc->Cell(5, 5), 7);
    EXPECT_EQ(calls, QStringList({"initialUpdate"}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(DocManagerTest, SaveAsAddsTheExtensionToABareName) {
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"plain", "plain.map"},
        {"already.map", "already.map"},
        {"other.dat", "other.dat"},
    };
    for (const auto& c : cases) {
        dialogs.fileNames << Path(c.typed);
        EXPECT_TRUE(manager.OnFileSaveAs()) << c.typed;
        // The document still has its initial 16 x 16 size, hence 8 + 2 * 17 * 17 = 586 bytes.
        // Reading under the expected name also shows that the suffix reached the disk and not just
        // the title.
        EXPECT_EQ(ReadAll(Path(c.saved)).size(), 586) << c.typed;
        EXPECT_EQ(doc->GetTitle(), c.saved);
        EXPECT_EQ(QString::fromStdString(doc->GetPathName()), Path(c.saved));
    }
    EXPECT_FALSE(QFile::exists(Path("plain")));
    const CFileDialogRequest& request = dialogs.fileRequests.first();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filter, QStringLiteral("Tessel ﾌｧｲﾙ (*.map)"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("map"));
}

// A cancelled Save must leave the document without a path, so that the next Save asks again. The
// name offered is the title with .map added.
TEST_F(DocManagerTest, SaveWithoutAPathAsksForOne) {
    manager.OnFileNew();
    dialogs.fileNames << "";  // cancelled
    EXPECT_FALSE(manager.OnFileSave());
    EXPECT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(doc->GetTitle(), "無題");
    EXPECT_EQ(dialogs.fileRequests[0].initialName, QStringLiteral("無題.map"));

    dialogs.fileNames << Path("first");
    EXPECT_TRUE(manager.OnFileSave());
    // From now on Save writes to that file without asking.
    doc->SetCell(0, 0, 9);
    EXPECT_TRUE(manager.OnFileSave());
    // Three saves but two dialogs: the last one used the path that the second had stored.
    EXPECT_EQ(dialogs.fileRequests.size(), 2);
    // Offset 8 is just past the two 4-byte sizes, where cell (0, 0) begins; 9 is stored low byte
    // first as 09 00.
    EXPECT_EQ(ReadAll(Path("first.map")).mid(8, 2), QByteArray("\x09\x00", 2));
}

TEST_F(DocManagerTest, FailedSaveKeepsTitlePathAndTheOldFile) {
    const QByteArray old = MapBytes(0, 0, 1);
    ASSERT_TRUE(WriteAll(Path("old.map"), old));
    ASSERT_TRUE(QDir(dir.path()).mkpath("folder.map"));

    // Writes beyond a few bytes fail, even for root, while the old file is still there.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // A write past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // makes the write fail with an error that the save can report.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // The limit lies between the old file's 10 bytes and the 586 that the save needs. Only the
    // soft limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool fullDiskSaved = manager.DoSave(Path("old.map"));
    // The limit and the handler are restored before any expectation runs, because both apply to
    // the whole process and a returning assertion would leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(fullDiskSaved);
    EXPECT_EQ(ReadAll(Path("old.map")), old);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"old.map"}));

    // Two more ways to fail: the folder doesn't exist, and the target is itself a folder. Together
    // with the size limit they account for the three messages checked below, in this order.
    EXPECT_FALSE(manager.DoSave(Path("missing/new.map")));
    EXPECT_FALSE(manager.DoSave(Path("folder.map")));
    EXPECT_EQ(doc->GetTitle(), "before.map");
    EXPECT_EQ(doc->GetPathName(), "/somewhere/before.map");
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_TRUE(dialogs.messages[0].contains("old.map"));
    EXPECT_TRUE(dialogs.messages[1].contains("new.map"));
    EXPECT_TRUE(dialogs.messages[0].contains("保存できませんでした"));
}

}  // namespace

namespace {

// The modified flag after each of the framework's own operations: only a whole save, New and
// an open clear it; a save or an open that fails leaves the changes marked.
// The user may write the file but not its folder, which must take the temporary: the message
// names the folder, since "Permission denied" beside the file would send the user to the file.
TEST_F(DocManagerTest, WritableFileInAFolderTheUserMayNotWriteNamesTheFolder) {
    // Permission bits don't hold root back, so the save has to run as another user, and only root
    // can switch to one.
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and the user nobody";
    const QString file = Path("open.map");
    ASSERT_TRUE(WriteAll(file, MapBytes(0, 0, 1)));
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0666), 0);
    // QTemporaryDir makes its folder for the owner alone. With 0755 the other user can reach the
    // file but not create one beside it; the group gets no write permission either, which matters
    // because seteuid leaves the group unchanged.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(seteuid(nobody->pw_uid), 0);
    const bool saved = manager.DoSave(file);
    // Root is taken back before any check on the result, since an assertion that returned earlier
    // would leave the remaining tests and the folder's removal running as nobody. This works
    // because only the effective user was changed.
    ASSERT_EQ(seteuid(0), 0);
    EXPECT_FALSE(saved);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0],
              LoadResString(IDS_CANNOT_SAVE)
                  .arg(QDir::toNativeSeparators(file),
                       LoadResString(IDS_SAVE_FOLDER_NOT_WRITABLE)
                           .arg(QDir::toNativeSeparators(dir.path()), "Permission denied")));
    EXPECT_EQ(ReadAll(file), MapBytes(0, 0, 1));
}

// The cases run in order on one document, so each starts with the title, path and cells that the
// one before left. short.map holds 3 of the 289 cells its header calls for.
TEST_F(DocManagerTest, OnlyWhatSavesOrReplacesTheMapClearsTheFlag) {
    ASSERT_TRUE(WriteAll(Path("good.map"), MapBytes(1, 1, 4)));
    ASSERT_TRUE(WriteAll(Path("short.map"), MapBytes(16, 16, 3)));
    const struct {
        const char* name;
        std::function<bool(CDocManager&)> op;
        bool modifiedAfter;
    } cases[] = {
        {"save", [this](CDocManager& m) { return m.DoSave(Path("saved.map")); }, false},
        {"failed save", [this](CDocManager& m) { return m.DoSave(Path("missing/x.map")); }, true},
        {"open", [this](CDocManager& m) { return m.OpenDocumentFile(Path("good.map")); }, false},
        {"refused open", [this](CDocManager& m) { return m.OpenDocumentFile(Path("short.map")); },
         true},
        {"new", [](CDocManager& m) { return m.OnFileNew(); }, false},
    };
    for (const auto& c : cases) {
        // Set anew for each case, because a case that succeeds clears it and the next would then
        // pass or fail for the wrong reason.
        doc->SetModifiedFlag(true);
        // Asked, New and Open go on without saving.
        dialogs.answers = {MsgResult::No};
        c.op(manager);
        EXPECT_EQ(doc->IsModified(), c.modifiedAfter) << c.name;
    }
}

// A No lets the command go on; when the open is then refused, the map and its changes stay.
TEST_F(DocManagerTest, ARefusedOpenAfterNoKeepsTheChangedMap) {
    ASSERT_TRUE(WriteAll(Path("short.map"), MapBytes(16, 16, 3)));
    doc->SetModifiedFlag(true);
    dialogs.answers = {MsgResult::No};
    EXPECT_FALSE(manager.OpenDocumentFile(Path("short.map")));
    // First the save question, then the refusal. The file is read only after the question is
    // answered, so No must not clear the flag by itself.
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages.first(), QStringLiteral("before.map への変更を保存しますか？"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->Cell(5, 5), 7);
    EXPECT_EQ(doc->GetTitle(), "before.map");
}

}  // namespace

namespace {

// After a chip load or a text export the caption names that file; the question names the map
// file that Yes writes.
TEST_F(DocManagerTest, TheQuestionNamesTheFileThatYesWrites) {
    // Only the title changes; the path stays /somewhere/before.map. The two now name different
    // files, and the question must take its name from the path.
    doc->SetTitle("chips.bmp");
    doc->SetModifiedFlag(true);
    EXPECT_FALSE(manager.OnFileNew());  // unanswered: Cancel
    EXPECT_EQ(dialogs.messages, QStringList{"before.map への変更を保存しますか？"});
    EXPECT_EQ(doc->GetTitle(), "chips.bmp");
}

}  // namespace
