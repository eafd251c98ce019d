#include "gui/app/recovery.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "core/doc/tessellor_doc.h"
#include "core/journal/journal_folder.h"
#include "core/journal/journal_reader.h"
#include "core/journal/journal_writer.h"
#include "gui/app/main_frame.h"
#include "gui/app/tessellor_app.h"
#include "platform/dialogs.h"
#include "platform/doc_manager.h"
#include "platform/shown_name.h"
#include "res/command_ids.h"
#include "res/strings.h"

namespace {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

QString EditTimeText(int64_t ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// The map's file name, or the untitled name for a map that had no file.
QString MapName(const CJournalState& state) {
    if (state.pathName.empty()) return LoadResString(AFX_IDS_UNTITLED);
    return ShownFileName(QFileInfo(QString::fromStdString(state.pathName)).fileName());
}

// Whether two paths name one file: the same device and inode, or for a file that is not
// there, the same path once links and dots are resolved.
bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return false;
    std::error_code ecA, ecB;
    const fs::path canonicalA = fs::weakly_canonical(a, ecA);
    const fs::path canonicalB = fs::weakly_canonical(b, ecB);
    return !ecA && !ecB && canonicalA == canonicalB;
}

// Points into m_orphans, which must therefore stay unchanged while these are in use.
struct CFoundJournal {
    COrphanJournal* orphan;
    CJournalReadResult read;
};

}  // namespace

CRecovery::CRecovery(std::string folder, bool off) : m_off(off), m_folder(std::move(folder)) {
    if (m_off || m_folder.empty()) return;
    // As ssh does with its folder: journals another user could have planted are never read.
    m_unsafe = SecureJournalFolder(m_folder) == FolderSafety::Unsafe;
    if (!m_unsafe) m_orphans = FindOrphanJournals(m_folder);
}

CRecovery::~CRecovery() {
    if (!m_writer) return;
    m_writer->Discard();
    m_writer.reset();
}

std::string CRecovery::DefaultFolder() {
    return JournalFolder(std::getenv("XDG_STATE_HOME"),
                         UserHomeFolder(std::getenv("HOME")).c_str());
}

CCommandLineInfo CRecovery::StartUpCommandLine(const CCommandLineInfo& info) const {
    CCommandLineInfo startUp = info;
    // The file waits until the orphans have been offered. Start needs the original info, not this
    // copy, or it would have no name to open.
    if (!m_orphans.empty()) startUp.m_fileName.clear();
    return startUp;
}

bool CRecovery::Start(CTessellorApp& app, const CCommandLineInfo& info) {
    CTessellorDoc* doc = app.GetDocument();
    if (!doc || m_off) return true;
    Listen(*doc);
    if (m_unsafe)
        WarnOnce(LoadResString(IDS_RECOVERY_UNSAFE_FOLDER).arg(QString::fromStdString(m_folder)));
    if (m_orphans.empty()) return true;
    const bool restored = OfferOrphans(app);
    if (info.m_fileName.isEmpty()) return true;
    // The restored work is that map already; opening it again would offer to throw it away.
    if (restored && IsRestoredFile(info.m_fileName)) return true;
    // After a restore the open first asks whether to save the restored work.
    return app.GetDocManager()->OpenDocumentFile(info.m_fileName) || restored;
}

bool CRecovery::Flush() { return !m_writer || m_writer->Flush(); }

bool CRecovery::OfferOrphans(CTessellorApp& app) {
    std::vector<CFoundJournal> found;
    for (COrphanJournal& orphan : m_orphans) {
        const std::vector<uint8_t> bytes = orphan.Read();
        CJournalReadResult read = ReadJournal(bytes.data(), bytes.size());
        if (read.ok())
            found.push_back({&orphan, std::move(read)});
        else
            NameUnreadable(orphan);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const CFoundJournal& a, const CFoundJournal& b) {
                         return a.read.state.editTimeMs > b.read.state.editTimeMs;
                     });
    bool restored = false;
    for (const CFoundJournal& journal : found) {
        const QString question =
            LoadResString(IDS_RECOVERY_ASK)
                .arg(MapName(journal.read.state), EditTimeText(journal.read.state.editTimeMs));
        const MsgResult answer = AfxMessageBox(question, MsgButtons::YesNoEscapeCancels);
        if (answer == MsgResult::No) {
            journal.orphan->Remove();
            continue;
        }
        // Escape or the close box leave this work and the rest for the next start; one
        // document holds one restored map, so after a Yes the others wait too.
        if (answer == MsgResult::Yes) restored = Restore(app, *journal.orphan, journal.read.state);
        break;
    }
    m_orphans.clear();  // lets the locks go of every journal left in place
    return restored;
}

// Named once: moved aside, it is kept but never offered again.
void CRecovery::NameUnreadable(COrphanJournal& orphan) {
    const QString path = ShownFileName(QString::fromStdString(orphan.Path()));
    const std::string aside = orphan.MoveAside();
    if (aside.empty())
        AfxMessageBox(LoadResString(IDS_RECOVERY_UNREADABLE).arg(path));
    else
        AfxMessageBox(LoadResString(IDS_RECOVERY_MOVED_ASIDE)
                          .arg(path, ShownFileName(QString::fromStdString(aside))));
}

bool CRecovery::Restore(CTessellorApp& app, COrphanJournal& orphan, const CJournalState& state) {
    CTessellorDoc& doc = *app.GetDocument();
    if (!ApplyJournalState(state, doc)) return false;
    m_restoredPath = state.pathName;
    LoadRestoredSheet(app, state);
    if (CMainFrame* frame = app.GetMainFrame()) frame->MapSizeChanged();
    // The dead editor's journal becomes this editor's own, so the work has one journal, which
    // goes when the work is saved or thrown away, even where this editor could not write it.
    if (m_writer) m_writer->Discard();
    m_writer = MakeWriter(orphan.Name(), orphan.TakeLock());
    doc.SetModifiedFlag(true);
    return true;
}

void CRecovery::LoadRestoredSheet(CTessellorApp& app, const CJournalState& state) {
    CMainFrame* frame = app.GetMainFrame();
    const QString sheet = QString::fromStdString(state.chipSheetPath);
    if (!frame || sheet.isEmpty()) return;
    const QFileInfo info(sheet);
    if (!info.isFile() || !info.isReadable()) {
        AfxMessageBox(LoadResString(IDS_RECOVERY_NO_CHIP_SHEET).arg(ShownFileName(sheet)));
        return;
    }
    app.GetDocument()->m_chipSheetPath = state.chipSheetPath;
    frame->LoadChipBitmap(sheet);
}

bool CRecovery::IsRestoredFile(const QString& fileName) const {
    return !m_restoredPath.empty() &&
           SameFile(QFile::encodeName(fileName).toStdString(), m_restoredPath);
}

void CRecovery::Listen(CTessellorDoc& doc) {
    // An earlier callback is kept and runs first. The new one holds this object and the document
    // by address, so both must outlive its last call.
    auto before = std::move(doc.m_modifiedSet);
    doc.m_modifiedSet = [this, &doc, before = std::move(before)](bool modified) {
        if (before) before(modified);
        OnModifiedSet(doc, modified);
    };
}

void CRecovery::OnModifiedSet(const CTessellorDoc& doc, bool modified) {
    if (!modified) {
        if (m_writer) m_writer->Discard();
        return;
    }
    if (m_folder.empty()) return WarnLater(LoadResString(IDS_RECOVERY_NO_FOLDER));
    if (m_unsafe) return;  // told at start-up
    if (!m_writer) m_writer = MakeWriter(NewJournalName(), CJournalLock());
    m_writer->Submit(doc, doc.m_chipSheetPath, NowMs());
}

std::unique_ptr<CJournalWriter> CRecovery::MakeWriter(std::string name, CJournalLock lock) {
    return std::make_unique<CJournalWriter>(
        m_folder, std::move(name), std::move(lock), [this](const std::string& reason) {
            QMetaObject::invokeMethod(
                &m_context, [this, reason] { WarnUnwritable(reason); }, Qt::QueuedConnection);
        });
}

void CRecovery::WarnOnce(const QString& text) {
    if (m_warned) return;
    m_warned = true;
    AfxMessageBox(text);
}

// From inside an edit the message waits for the event loop, as the writer's reports do.
void CRecovery::WarnLater(const QString& text) {
    if (m_warned) return;
    QMetaObject::invokeMethod(
        &m_context, [this, text] { WarnOnce(text); }, Qt::QueuedConnection);
}

void CRecovery::WarnUnwritable(const std::string& reason) {
    const QString folder = QString::fromStdString(m_folder);
    if (SecureJournalFolder(m_folder) == FolderSafety::Unsafe)
        return WarnOnce(LoadResString(IDS_RECOVERY_UNSAFE_FOLDER).arg(folder));
    WarnOnce(
        LoadResString(IDS_RECOVERY_UNWRITABLE).arg(folder, QString::fromLocal8Bit(reason.c_str())));
}
