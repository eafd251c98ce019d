// Save over a map that another program changed since this editor last read or wrote it: the
// user is asked first, and No keeps both the other program's file and this editor's changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/doc/file_stamp.h"
#include "core/doc/tessellor_doc.h"
#include "gui/doc/doc_strings.h"
#include "platform/doc_manager.h"
#include "res/strings.h"
#include "support/scripted_dialogs.h"

namespace {

// A map file's bytes: W and H, then (W + 1) x (H + 1) zero cells.
QByteArray MapBytes(uint32_t w, uint32_t h) {
    QByteArray bytes;
    for (uint32_t v : {w, h})
        for (int i = 0; i < 4; ++i) bytes.append(char((v >> (8 * i)) & 0xFF));
    bytes.append(QByteArray(int(2 * (w + 1) * (h + 1)), '\0'));
    return bytes;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class ChangedOnDiskTest : public ::testing::Test {
public:
    // Also run again by the tables, for a fresh start in the same folder.
    void SetUp() override {
        doc->SetModifiedFlag(false);
        WriteAll(path, MapBytes(1, 1));
        ASSERT_TRUE(manager.OpenDocumentFile(path));
        doc->m_mapWidth = 2;
        doc->SetModifiedFlag(true);
    }
    QString Question() const {
        return LoadResString(IDS_CHANGED_ON_DISK).arg(QStringLiteral("a.map"));
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("a.map");
    const QByteArray theirs = MapBytes(5, 5);
    ScriptedDialogs dialogs;
    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
    CDocManager manager{*doc, DocTypeStrings()};
};

TEST_F(ChangedOnDiskTest, SaveAsksAndYesOverwritesNoKeepsBoth) {
    const struct {
        const char* name;
        MsgResult answer;
        bool saved;
    } cases[] = {
        {"yes", MsgResult::Yes, true},
        {"no", MsgResult::No, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        WriteAll(path, theirs);
        dialogs.messages.clear();
        dialogs.answers = {c.answer};
        EXPECT_EQ(manager.OnFileSave(), c.saved);
        EXPECT_EQ(dialogs.messages, QStringList{Question()});
        EXPECT_EQ(dialogs.buttons.last(), MsgButtons::YesNo);
        EXPECT_EQ(ReadAll(path), c.saved ? MapBytes(2, 1) : theirs);
        EXPECT_EQ(doc->IsModified(), !c.saved);
    }
}

// The editor's own save is the file's new state: the next Save asks nothing, until another
// program writes the file again.
TEST_F(ChangedOnDiskTest, OwnSaveIsNotAChangeButALaterOneIs) {
    ASSERT_TRUE(manager.OnFileSave());
    doc->m_mapWidth = 3;
    ASSERT_TRUE(manager.OnFileSave());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    WriteAll(path, theirs);
    EXPECT_FALSE(manager.OnFileSave());
    EXPECT_EQ(dialogs.messages, QStringList{Question()});
}

// Nothing to lose: a map that never had a file, and a file that is gone, are written unasked.
TEST_F(ChangedOnDiskTest, UnknownStampOrVanishedFileAsksNothing) {
    const struct {
        const char* name;
        std::function<void(ChangedOnDiskTest&)> before;
    } cases[] = {
        {"vanished",
         [](ChangedOnDiskTest& t) { ASSERT_EQ(::unlink(QFile::encodeName(t.path)), 0); }},
        {"unknown stamp",
         [](ChangedOnDiskTest& t) {
             WriteAll(t.path, t.theirs);
             t.doc->SetDiskStamp(CFileStamp());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        dialogs.messages.clear();
        c.before(*this);
        EXPECT_TRUE(manager.OnFileSave());
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(ReadAll(path), MapBytes(2, 1));
    }
}

// A document given its path and stamp from elsewhere (work brought back after a crash) is
// asked about as one opened here.
TEST_F(ChangedOnDiskTest, StampAloneDecidesForADocumentNotOpenedHere) {
    const CFileStamp before = ReadFileStamp(QFile::encodeName(path).toStdString());
    auto restored = std::make_unique<CTessellorDoc>();
    CDocManager restoredManager{*restored, DocTypeStrings()};
    restored->SetPathName(path.toStdString());
    restored->SetTitle("a.map");
    restored->SetDiskStamp(before);
    restored->SetModifiedFlag(true);
    WriteAll(path, theirs);
    dialogs.answers = {MsgResult::No};
    EXPECT_FALSE(restoredManager.OnFileSave());
    EXPECT_EQ(dialogs.messages, QStringList{Question()});
    EXPECT_EQ(ReadAll(path), theirs);
}

}  // namespace
