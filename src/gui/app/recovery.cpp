/*
 * Offers work left in journals by earlier runs and keeps a journal of the current document while
 * it is modified. The constructor finds the orphans, StartUpCommandLine holds back a named file if
 * there are some, and Start hooks the document, makes the offers and then opens that file. From
 * then on each report of the modified flag reaches OnModifiedSet, which submits the document to
 * the writer or discards the journal.
 */
#include "gui/app/recovery.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "core/doc/tessellor_doc.h"
#include "core/journal/journal_reader.h"
#include "core/journal/journal_writer.h"
#include "gui/app/main_frame.h"
#include "gui/app/tessellor_app.h"
#include "platform/dialogs.h"
#include "platform/doc_manager.h"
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
    return QFileInfo(QString::fromStdString(state.pathName)).fileName();
}

// Points into m_orphans, which must therefore stay unchanged while these are in use.
struct CFoundJournal {
    COrphanJournal* orphan;
    CJournalReadResult read;
};

}  // namespace

CRecovery::CRecovery(std::string folder) : m_folder(std::move(folder)) {
    m_orphans = FindOrphanJournals(m_folder);
}

CRecovery::~CRecovery() {
    if (!m_writer) return;
    m_writer->Discard();
    m_writer.reset();
}

std::string CRecovery::DefaultFolder() {
    return JournalFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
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
    if (!doc || m_folder.empty()) return true;
    // Has to come before the offers, so that a restored map is journaled by this editor too.
    Listen(*doc);
    if (m_orphans.empty()) return true;
    const bool restored = OfferOrphans(app);
    if (info.m_fileName.isEmpty()) return true;
    // After a restore the open first asks whether to save the restored work.
    return app.GetDocManager()->OpenDocumentFile(info.m_fileName) || restored;
}

bool CRecovery::Flush() { return !m_writer || m_writer->Flush(); }

bool CRecovery::OfferOrphans(CTessellorApp& app) {
    std::vector<CFoundJournal> found;
    for (COrphanJournal& orphan : m_orphans) {
        const std::vector<uint8_t> bytes = orphan.Read();
        found.push_back({&orphan, ReadJournal(bytes.data(), bytes.size())});
    }
    for (const CFoundJournal& journal : found) {
        // An unreadable journal is reported but not removed.
        if (journal.read.ok()) continue;
        AfxMessageBox(LoadResString(IDS_RECOVERY_UNREADABLE)
                          .arg(QString::fromStdString(journal.orphan->Path())));
    }
    // Latest edit first: times 500, 900, 500 are asked as 900, then the two 500s in the order they
    // were found.
    std::stable_sort(found.begin(), found.end(),
                     [](const CFoundJournal& a, const CFoundJournal& b) {
                         return a.read.state.editTimeMs > b.read.state.editTimeMs;
                     });
    bool restored = false;
    for (const CFoundJournal& journal : found) {
        if (!journal.read.ok()) continue;
        const QString question =
            LoadResString(IDS_RECOVERY_ASK)
                .arg(MapName(journal.read.state), EditTimeText(journal.read.state.editTimeMs));
        if (AfxMessageBox(question, MsgButtons::YesNo) != MsgResult::Yes) {
            // A No is final: the journal is removed and not offered again.
            journal.orphan->Remove();
            continue;
        }
        // A failed restore ends the loop as well, with its journal left in place.
        restored = Restore(app, *journal.orphan, journal.read.state);
        // One document holds one restored map; the other journals wait for the next start.
        break;
    }
    m_orphans.clear();  // lets the locks go of every journal left in place
    return restored;
}

bool CRecovery::Restore(CTessellorApp& app, COrphanJournal& orphan, const CJournalState& state) {
    CTessellorDoc& doc = *app.GetDocument();
    if (!ApplyJournalState(state, doc)) return false;
    CMainFrame* frame = app.GetMainFrame();
    const QString sheet = QString::fromStdString(state.chipSheetPath);
    const QFileInfo sheetInfo(sheet);
    if (frame && !sheet.isEmpty() && sheetInfo.isFile() && sheetInfo.isReadable()) {
        // Set before the modified flag, because the journal submitted then records this path. If
        // the sheet file is gone, the map is restored without it.
        doc.m_chipSheetPath = state.chipSheetPath;
        frame->LoadChipBitmap(sheet);
    }
    if (frame) frame->MapSizeChanged();
    // Runs the hook set by Listen, which submits the restored map to the writer. Without that,
    // Flush could return true with nothing of the map written.
    doc.SetModifiedFlag(true);
    // The dead editor's journal goes only once this editor's own holds the work.
    if (Flush()) orphan.Remove();
    return true;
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
        // The writer itself stays, ready for the next edit.
        if (m_writer) m_writer->Discard();
        return;
    }
    if (!m_writer) {
        // Created at the first modification, so a session without edits starts no journal.
        m_writer = std::make_unique<CJournalWriter>(
            m_folder, NewJournalName(), [this](const std::string& reason) {
                // Queued, so the message box opens from the event loop of m_context's thread and
                // not inside the writer's callback. The call is dropped if m_context is gone by
                // then.
                QMetaObject::invokeMethod(
                    &m_context, [this, reason] { WarnUnwritable(reason); }, Qt::QueuedConnection);
            });
    }
    m_writer->Submit(doc, doc.m_chipSheetPath, NowMs());
}

void CRecovery::WarnUnwritable(const std::string& reason) {
    if (m_warned) return;
    // Set before the box opens, as its event loop may deliver another queued warning.
    m_warned = true;
    AfxMessageBox(
        LoadResString(IDS_RECOVERY_UNWRITABLE)
            .arg(QString::fromStdString(m_folder), QString::fromLocal8Bit(reason.c_str())));
}
