#include "gui/app/recovery.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app_fixture.h"
#include "core/doc/map_document.h"
#include "core/doc/map_file.h"
#include "core/doc/tessellor_doc.h"
#include "core/journal/journal_file.h"
#include "core/journal/journal_folder.h"
#include "core/journal/journal_reader.h"
#include "platform/doc_manager.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t EDIT_TIME = 1766580000000;  // 2025-12-24, whatever the time zone

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

CJournalReadResult ReadBack(const std::string& path) {
    const std::vector<uint8_t> bytes = FileBytes(path);
    return ReadJournal(bytes.data(), bytes.size());
}

// Notes, for each message, the document's path name and the windows shown when it came.
class WatchingDialogs : public ScriptedDialogs {
public:
    MsgResult ShowMessage(const QString& text, MsgButtons buttons) override {
        const CTessellorDoc* doc = GetMapDocument();
        pathsAtMessage << (doc ? QString::fromStdString(doc->GetPathName()) : QString());
        QStringList shown;
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) shown << window->windowTitle();
        shown.sort();
        windowsAtMessage << shown.join(QStringLiteral(", "));
        return ScriptedDialogs::ShowMessage(text, buttons);
    }
    QStringList pathsAtMessage;
    QStringList windowsAtMessage;
};

}  // namespace

class RecoveryTest : public AppTest {
protected:
    void TearDown() override {
        recovery.reset();  // after the app, as in the editor
        AppTest::TearDown();
    }

    // Starts as `tessellor [--no-recovery] [mapFile]` does, with journals in `folder`.
    bool StartWithRecovery(const QString& mapFile = QString(), bool noRecovery = false) {
        recovery = std::make_unique<CRecovery>(noRecovery ? std::string() : folder);
        CCommandLineInfo info;
        info.m_fileName = mapFile;
        app = std::make_unique<CTessellorApp>();
        if (!app->InitInstance(recovery->StartUpCommandLine(info))) return false;
        frame = app->GetMainFrame();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        return recovery->Start(*app, info);
    }

    // A journal left by an editor that is gone: written, then its lock let go.
    std::string WriteOrphan(const std::string& name, const CJournalState& state) {
        CJournalFile file(folder, name);
        EXPECT_TRUE(file.Write(state)) << file.ErrorString();
        return file.Path();
    }

    CJournalState Work(const QString& mapName, int64_t time, uint16_t mark) {
        CJournalState s;
        s.width = 5;
        s.height = 3;
        s.cells.resize(24);
        for (size_t i = 0; i < s.cells.size(); ++i) s.cells[i] = uint16_t(mark + i);
        s.chipWidth = 24;
        s.chipHeight = 8;
        if (!mapName.isEmpty()) s.pathName = dir.filePath(mapName).toStdString();
        s.title = mapName.isEmpty() ? "無題" : mapName.toStdString();
        s.editTimeMs = time;
        return s;
    }

    QString Sheet(const QString& name, int w, int h) {
        const QString path = dir.filePath(name);
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }

    std::vector<std::string> JournalsInFolder() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // This editor's own journal: the one file in the folder beside those named.
    std::string OwnJournal(const std::vector<std::string>& others = {}) const {
        for (const std::string& name : JournalsInFolder())
            if (std::find(others.begin(), others.end(), name) == others.end())
                return (fs::path(folder) / name).string();
        return std::string();
    }

    std::string folder = dir.filePath("state/tessellor").toStdString();
    std::unique_ptr<CRecovery> recovery;
};

// Yes brings the newest work back as the document, with its chip size and sheet, marked
// modified; Save then writes exactly the original file, and the journals of the restored work
// go while the older one waits for the next start.
TEST_F(RecoveryTest, YesRestoresTheNewestWorkAndSaveWritesTheOriginalFile) {
    CJournalState newer = Work("town.map", EDIT_TIME, 100);
    newer.chipSheetPath = Sheet("chips.bmp", 96, 64).toStdString();
    const std::string older = WriteOrphan("journal-10-a.tjl", Work("old.map", EDIT_TIME - 5000, 7));
    WriteOrphan("journal-11-b.tjl", newer);
    dialogs.answers << MsgResult::Yes;

    ASSERT_TRUE(StartWithRecovery());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("town.map")) << dialogs.messages[0].toStdString();
    const QString when =
        QDateTime::fromMSecsSinceEpoch(EDIT_TIME).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    EXPECT_TRUE(dialogs.messages[0].contains(when)) << dialogs.messages[0].toStdString();

    CTessellorDoc& doc = *app->GetDocument();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_mapWidth, 5u);
    EXPECT_EQ(doc.m_mapHeight, 3u);
    EXPECT_EQ(doc.Cell(5, 3), 123);
    EXPECT_EQ(doc.m_chipWidth, 24u);
    EXPECT_EQ(doc.m_chipHeight, 8u);
    EXPECT_EQ(doc.m_chipBitmapWidth, 96u);
    EXPECT_EQ(doc.m_chipBitmapHeight, 64u);
    EXPECT_EQ(doc.GetTitle(), "town.map");
    EXPECT_EQ(frame->windowTitle(), "town.map - Tessellor");

    // The restored work is now in this editor's journal; the older journal is left alone.
    ASSERT_TRUE(recovery->Flush());
    const std::string own = OwnJournal({"journal-10-a.tjl"});
    ASSERT_FALSE(own.empty());
    const CJournalReadResult ownRead = ReadBack(own);
    ASSERT_TRUE(ownRead.ok());
    EXPECT_EQ(ownRead.state.cells, newer.cells);
    EXPECT_EQ(ownRead.state.chipSheetPath, newer.chipSheetPath);
    EXPECT_TRUE(fs::exists(older));
    EXPECT_EQ(FindOrphanJournals(folder).size(), 1u);  // the older one, free for the next start

    ASSERT_TRUE(app->GetDocManager()->OnFileSave());
    EXPECT_EQ(FileBytes(dir.filePath("town.map").toStdString()), WriteMapBytes(doc));
    ASSERT_TRUE(recovery->Flush());
    EXPECT_EQ(JournalsInFolder(), std::vector<std::string>{"journal-10-a.tjl"});
}

// No deletes each journal in turn, newest first; the map named on the command line opens only
// after the last answer.
TEST_F(RecoveryTest, NoDeletesEachJournalAndTheNamedMapOpensAfterwards) {
    WatchingDialogs watching;
    WriteOrphan("journal-20-a.tjl", Work("", EDIT_TIME - 1000, 1));
    WriteOrphan("journal-21-b.tjl", Work("b.map", EDIT_TIME, 2));
    watching.answers << MsgResult::No << MsgResult::No;
    const QString named = WriteMap("named.map", 2, 2);

    ASSERT_TRUE(StartWithRecovery(named));
    ASSERT_EQ(watching.messages.size(), 2);
    EXPECT_TRUE(watching.messages[0].contains("b.map"));
    EXPECT_TRUE(watching.messages[1].contains("無題"));
    EXPECT_EQ(watching.pathsAtMessage, QStringList({QString(), QString()}));
    EXPECT_EQ(watching.windowsAtMessage[0], "MapChip, 無題 - Tessellor");
    EXPECT_EQ(QString::fromStdString(app->GetDocument()->GetPathName()), named);
    EXPECT_TRUE(JournalsInFolder().empty());
}

// A journal that gives nothing to read is named and left; a running editor's is not touched;
// the editor starts as usual with the named map.
TEST_F(RecoveryTest, UnreadableAndLiveJournalsAreLeftInPlace) {
    ASSERT_TRUE(MakeJournalFolder(folder));
    const std::string broken = (fs::path(folder) / "journal-30-a.tjl").string();
    std::ofstream(broken, std::ios::binary) << "TESSJRNL\x07";
    CJournalFile live(folder, "journal-31-b.tjl");
    ASSERT_TRUE(live.Write(Work("live.map", EDIT_TIME, 3)));
    const std::vector<uint8_t> liveBytes = FileBytes(live.Path());
    const QString named = WriteMap("named.map", 2, 2);

    ASSERT_TRUE(StartWithRecovery(named));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QString::fromStdString(broken)));
    EXPECT_TRUE(fs::exists(broken));
    EXPECT_EQ(FileBytes(live.Path()), liveBytes);
    EXPECT_EQ(QString::fromStdString(app->GetDocument()->GetPathName()), named);
}

// A map named on the command line that cannot be opened ends start-up, as it always has, when
// nothing was restored.
TEST_F(RecoveryTest, NamedMapThatCannotOpenEndsStartUpWithoutRestoredWork) {
    WriteOrphan("journal-40-a.tjl", Work("a.map", EDIT_TIME, 4));
    dialogs.answers << MsgResult::No;
    EXPECT_FALSE(StartWithRecovery(dir.filePath("missing.map")));
}

// After a restore, the named map asks first whether to save the restored work; Cancel keeps it,
// in the document and in the journal.
TEST_F(RecoveryTest, NamedMapAfterARestoreAsksToSaveTheWorkFirst) {
    WriteOrphan("journal-41-a.tjl", Work("a.map", EDIT_TIME, 4));
    dialogs.answers << MsgResult::Yes << MsgResult::Cancel;
    ASSERT_TRUE(StartWithRecovery(WriteMap("named.map", 2, 2)));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains("a.map")) << dialogs.messages[1].toStdString();
    CTessellorDoc& doc = *app->GetDocument();
    EXPECT_EQ(doc.GetTitle(), "a.map");
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(recovery->Flush());
    EXPECT_TRUE(ReadBack(OwnJournal()).ok());
}

// Each finished edit is journaled with the chip sheet chosen; New after a No to the save
// question removes the journal, and so does a normal exit.
TEST_F(RecoveryTest, EditsAreJournaledUntilTheWorkIsSafe) {
    ASSERT_TRUE(StartWithRecovery());
    EXPECT_TRUE(JournalsInFolder().empty());  // nothing is made before the first edit
    CTessellorDoc& doc = *app->GetDocument();
    const QString sheet = Sheet("chips.bmp", 64, 64);
    dialogs.fileNames << sheet;
    doc.OnFileLoadChip();

    doc.SetCell(3, 4, 77);
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(recovery->Flush());
    std::string own = OwnJournal();
    ASSERT_FALSE(own.empty());
    CJournalReadResult read = ReadBack(own);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.state.cells[3 * 17 + 4], 77);
    EXPECT_EQ(QString::fromStdString(read.state.chipSheetPath), sheet);

    dialogs.answers << MsgResult::No;  // do not save: the work is thrown away
    ASSERT_TRUE(app->GetDocManager()->OnFileNew());
    ASSERT_TRUE(recovery->Flush());
    EXPECT_TRUE(JournalsInFolder().empty());

    doc.SetCell(3, 4, 78);
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(recovery->Flush());
    own = OwnJournal();
    EXPECT_EQ(ReadBack(own).state.cells[3 * 17 + 4], 78);
    recovery.reset();  // a normal exit
    EXPECT_FALSE(fs::exists(own));
}

// --no-recovery offers nothing and writes nothing.
TEST_F(RecoveryTest, NoRecoveryOffersAndWritesNothing) {
    const std::string orphan = WriteOrphan("journal-50-a.tjl", Work("a.map", EDIT_TIME, 5));
    ASSERT_TRUE(StartWithRecovery(QString(), true));
    app->GetDocument()->SetModifiedFlag(true);
    ASSERT_TRUE(recovery->Flush());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(JournalsInFolder(), std::vector<std::string>{"journal-50-a.tjl"});

    for (const auto& [arguments, off] : std::vector<std::pair<QStringList, bool>>{
             {{"tessellor"}, false},
             {{"tessellor", "--no-recovery"}, true},
             {{"tessellor", "--no-recovery", "a.map"}, true}}) {
        const CCommandLineInfo info = ParseCommandLine(arguments);
        EXPECT_EQ(info.m_action, CCommandLineInfo::Action::Run);
        EXPECT_EQ(info.m_noRecovery, off) << arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(CommandLineHelp().contains("--no-recovery"));
    EXPECT_TRUE(CommandLineHelp().contains("~/.local/state/tessellor"));
}

// A state folder that cannot be written is told once; the edits themselves go on.
TEST_F(RecoveryTest, UnwritableFolderIsToldOnce) {
    WriteFile("plain", "x");
    folder = dir.filePath("plain/tessellor").toStdString();
    ASSERT_TRUE(StartWithRecovery());
    CTessellorDoc& doc = *app->GetDocument();
    for (uint16_t v = 1; v <= 3; ++v) {
        doc.SetCell(0, 0, v);
        doc.SetModifiedFlag(true);
        EXPECT_FALSE(recovery->Flush());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(doc.Cell(0, 0), 3);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QString::fromStdString(folder)));
}
