#include "gui/app/recovery.h"

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app_fixture.h"
#include "core/doc/map_document.h"
#include "core/doc/map_file.h"
#include "core/doc/tessellor_doc.h"
#include "core/journal/journal_file.h"
#include "core/journal/journal_folder.h"
#include "core/journal/journal_orphans.h"
#include "core/journal/journal_reader.h"
#include "platform/doc_manager.h"
#include "res/command_ids.h"
#include "res/strings.h"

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
        recovery = std::make_unique<CRecovery>(folder, noRecovery);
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

    // The journals in the folder, without their lock files.
    std::vector<std::string> JournalsInFolder() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() != ".lock")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Ends the editor as a normal exit does, for a test that starts it again.
    void Quit() {
        app.reset();
        FlushDeletes();
        recovery.reset();
        dialogs.messages.clear();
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
    newer.diskStamp = {true, 2049, 4321, 32, EDIT_TIME * 1000000 - 5};
    const std::string older = WriteOrphan("journal-10-a.tjl", Work("old.map", EDIT_TIME - 5000, 7));
    WriteOrphan("journal-11-b.tjl", newer);
    dialogs.answers << MsgResult::Yes;

    ASSERT_TRUE(StartWithRecovery());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("town.map")) << dialogs.messages[0].toStdString();
    const QString when =
        QDateTime::fromMSecsSinceEpoch(EDIT_TIME).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    EXPECT_TRUE(dialogs.messages[0].contains(when)) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].endsWith(
        QStringLiteral("復元しますか？\n「いいえ」を選ぶと、この作業は削除されます。")));
    EXPECT_EQ(dialogs.buttons[0], MsgButtons::YesNoEscapeCancels);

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
    // What the file was when the work began, so Save can tell whether it changed since.
    EXPECT_EQ(doc.GetDiskStamp(), newer.diskStamp);

    // The restored journal is now this editor's own; the older journal is left alone.
    ASSERT_TRUE(recovery->Flush());
    const std::string own = OwnJournal({"journal-10-a.tjl"});
    EXPECT_EQ(fs::path(own).filename(), "journal-11-b.tjl");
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

// A journal that gives nothing to read is named once and moved aside, never deleted; a running
// editor's is not touched; the editor starts as usual with the named map.
TEST_F(RecoveryTest, UnreadableJournalIsNamedOnceAndKeptAndLiveOnesAreLeft) {
    ASSERT_TRUE(MakeJournalFolder(folder));
    const std::string broken = (fs::path(folder) / "journal-30-a.tjl").string();
    std::ofstream(broken, std::ios::binary) << "TESSJRNL\x07";
    const std::vector<uint8_t> brokenBytes = FileBytes(broken);
    CJournalFile live(folder, "journal-31-b.tjl");
    ASSERT_TRUE(live.Write(Work("live.map", EDIT_TIME, 3)));
    const std::vector<uint8_t> liveBytes = FileBytes(live.Path());
    const QString named = WriteMap("named.map", 2, 2);

    ASSERT_TRUE(StartWithRecovery(named));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QString::fromStdString(broken)));
    EXPECT_TRUE(dialogs.messages[0].contains(QString::fromStdString(broken + ".unreadable")));
    EXPECT_EQ(FileBytes(broken + ".unreadable"), brokenBytes);
    EXPECT_EQ(FileBytes(live.Path()), liveBytes);
    EXPECT_EQ(QString::fromStdString(app->GetDocument()->GetPathName()), named);

    Quit();
    ASSERT_TRUE(StartWithRecovery());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(FileBytes(broken + ".unreadable"), brokenBytes);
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

// Escape and the close box answer neither Yes nor No: the work and every journal after it wait
// for the next start, which offers them again.
TEST_F(RecoveryTest, EscapeLeavesTheWorkForTheNextStart) {
    const std::string newer = WriteOrphan("journal-60-a.tjl", Work("a.map", EDIT_TIME, 6));
    const std::string older = WriteOrphan("journal-61-b.tjl", Work("b.map", EDIT_TIME - 1, 7));
    const std::vector<uint8_t> bytes = FileBytes(newer);
    dialogs.answers << MsgResult::Cancel;
    ASSERT_TRUE(StartWithRecovery());
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_FALSE(app->GetDocument()->IsModified());
    EXPECT_EQ(FileBytes(newer), bytes);
    EXPECT_TRUE(fs::exists(older));

    Quit();
    dialogs.answers << MsgResult::Yes;
    ASSERT_TRUE(StartWithRecovery());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("a.map"));
    EXPECT_EQ(app->GetDocument()->Cell(0, 0), 6);
}

// The map named on the command line is the restored map's own file, however it is spelt: the
// restored work is that map, so it is not opened again over the work.
TEST_F(RecoveryTest, NamedMapThatIsTheRestoredFileIsNotOpenedAgain) {
    const QString map = WriteMap("town.map", 2, 2);
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(map, dir.filePath("link.map")));
    const QString spellings[] = {map, dir.path() + "/sub/../town.map", dir.filePath("link.map")};
    for (const QString& named : spellings) {
        SCOPED_TRACE(named.toStdString());
        WriteOrphan("journal-62-a.tjl", Work("town.map", EDIT_TIME, 8));
        dialogs.answers << MsgResult::Yes;
        ASSERT_TRUE(StartWithRecovery(named));
        EXPECT_EQ(dialogs.messages.size(), 1);  // the restore question alone
        CTessellorDoc& doc = *app->GetDocument();
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.m_mapWidth, 5u);
        EXPECT_EQ(doc.Cell(0, 0), 8);
        EXPECT_EQ(QString::fromStdString(doc.GetPathName()), map);
        Quit();
    }
}

// Where the restored work could not be written into a journal (the disk was full), it is
// still in the dead editor's, which this editor has taken over: once the work is saved it is
// never offered again.
TEST_F(RecoveryTest, RestoredWorkSavedIsNeverOfferedAgain) {
    WriteOrphan("journal-63-a.tjl", Work("town.map", EDIT_TIME, 9));
    dialogs.answers << MsgResult::Yes;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlim_t unlimited = limit.rlim_cur;
    limit.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool started = StartWithRecovery();
    const bool flushed = recovery->Flush();
    limit.rlim_cur = unlimited;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    ASSERT_TRUE(started);
    EXPECT_FALSE(flushed);  // the full disk
    QCoreApplication::processEvents();

    ASSERT_TRUE(app->GetDocManager()->OnFileSave());
    ASSERT_TRUE(recovery->Flush());
    EXPECT_TRUE(JournalsInFolder().empty());
    Quit();
    ASSERT_TRUE(StartWithRecovery());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Without HOME the password entry's home folder keeps the journals; with no folder at all the
// first edit says, once, that the work cannot be recovered.
TEST_F(RecoveryTest, NoFolderForJournalsIsToldOnce) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_STATE_HOME");
    const std::string fallback = CRecovery::DefaultFolder();
    qputenv("HOME", home);
    qputenv("XDG_STATE_HOME", state);
    const passwd* entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(fallback, std::string(entry->pw_dir) + "/.local/state/tessellor");

    folder.clear();
    ASSERT_TRUE(StartWithRecovery());
    CTessellorDoc& doc = *app->GetDocument();
    for (uint16_t v = 1; v <= 2; ++v) {
        doc.SetCell(0, 0, v);
        doc.SetModifiedFlag(true);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], LoadResString(IDS_RECOVERY_NO_FOLDER));
}

// A folder of another user could hold anything it likes: nothing in it is offered or written,
// and start-up says so once. The user's own folder, open to all, is made private and used.
TEST_F(RecoveryTest, FolderOthersCouldWriteIsMadePrivateOrSkipped) {
    WriteOrphan("journal-64-a.tjl", Work("town.map", EDIT_TIME, 10));
    fs::permissions(folder, fs::perms::all);
    dialogs.answers << MsgResult::No;
    ASSERT_TRUE(StartWithRecovery());
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::mask, fs::perms::owner_all);
    ASSERT_EQ(dialogs.messages.size(), 1);  // the restore question
    Quit();

    const std::string planted = WriteOrphan("journal-65-a.tjl", Work("town.map", EDIT_TIME, 11));
    fs::permissions(folder, fs::perms::all);
    if (::chown(folder.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot give a folder away";
    ASSERT_TRUE(StartWithRecovery());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QString::fromStdString(folder)));
    app->GetDocument()->SetModifiedFlag(true);
    ASSERT_TRUE(recovery->Flush());
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(JournalsInFolder(), std::vector<std::string>{"journal-65-a.tjl"});
    EXPECT_FALSE(app->GetDocument()->Cell(0, 0) == 11);
}

// A restore whose chip sheet is gone names it, instead of leaving a palette that shows nothing.
TEST_F(RecoveryTest, RestoreWithoutItsChipSheetSaysSo) {
    CJournalState work = Work("town.map", EDIT_TIME, 12);
    work.chipSheetPath = dir.filePath("gone.bmp").toStdString();
    WriteOrphan("journal-66-a.tjl", work);
    dialogs.answers << MsgResult::Yes;
    ASSERT_TRUE(StartWithRecovery());
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1],
              LoadResString(IDS_RECOVERY_NO_CHIP_SHEET).arg(dir.filePath("gone.bmp")));
    EXPECT_EQ(app->GetDocument()->Cell(0, 0), 12);
}

// A journal names its map in the question; a name with a bidi override or a newline is shown
// escaped there, so it cannot read as another file, and the restored map keeps its real name.
TEST_F(RecoveryTest, QuestionShowsTheMapsNameEscaped) {
    const QString name = QStringLiteral("abc\u202Egpj\n.map");
    WriteOrphan("journal-30-a.tjl", Work(name, EDIT_TIME, 3));
    dialogs.answers << MsgResult::Yes;

    ASSERT_TRUE(StartWithRecovery());
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString& question = dialogs.messages[0];
    EXPECT_TRUE(question.contains(QStringLiteral("abc\\u202Egpj\\n.map")))
        << question.toStdString();
    EXPECT_FALSE(question.contains(QChar(0x202E)));
    EXPECT_EQ(app->GetDocument()->GetTitle(), name.toStdString());
}
