#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/journal/journal_orphans.h"
#include "platform/command_line.h"

class CJournalWriter;
struct CJournalState;
class CTessellorApp;
class CTessellorDoc;

// The editor's side of the recovery journal. At start-up it offers the work of editors that
// died (their journals' locks are free), newest first; from then on it journals the document
// at the end of every edit and removes the journal once the work is saved or thrown away.
class CRecovery {
public:
    // Looks for dead editors' journals in folder, with one read of it. Off (--no-recovery)
    // offers and writes nothing; an empty folder (no home to keep it in) keeps no journal and
    // says so at the first edit.
    explicit CRecovery(std::string folder, bool off = false);
    // A normal exit: this editor's journal is removed.
    ~CRecovery();
    CRecovery(const CRecovery&) = delete;
    CRecovery& operator=(const CRecovery&) = delete;

    // The folder the desktop's convention gives, from XDG_STATE_HOME or the home folder.
    static std::string DefaultFolder();

    // The command line to start the windows with: a named map is held back while there is work
    // to offer, to be opened after the question.
    CCommandLineInfo StartUpCommandLine(const CCommandLineInfo& info) const;

    // Once the main frame and the palette are shown: offers the journals found, opens the map
    // held back, then journals the document. False when that map could not be opened and
    // nothing was restored, so start-up ends as for any map that cannot be opened.
    bool Start(CTessellorApp& app, const CCommandLineInfo& info);

    // Waits until this editor's journal holds every finished edit; true when it does.
    bool Flush();

private:
    bool OfferOrphans(CTessellorApp& app);
    void NameUnreadable(COrphanJournal& orphan);
    bool Restore(CTessellorApp& app, COrphanJournal& orphan, const CJournalState& state);
    void LoadRestoredSheet(CTessellorApp& app, const CJournalState& state);
    bool IsRestoredFile(const QString& fileName) const;
    void Listen(CTessellorDoc& doc);
    void OnModifiedSet(const CTessellorDoc& doc, bool modified);
    std::unique_ptr<CJournalWriter> MakeWriter(std::string name, CJournalLock lock);
    void WarnOnce(const QString& text);
    void WarnLater(const QString& text);
    void WarnUnwritable(const std::string& reason);

    bool m_off;
    std::string m_folder;
    bool m_unsafe = false;  // another user's folder, or one that others may write
    std::vector<COrphanJournal> m_orphans;
    std::string m_restoredPath;  // the file of the map restored at start-up
    bool m_warned = false;       // a journal that cannot be kept is told once a run
    // Receives the writer thread's failure reports on the GUI thread; declared before the
    // writer, so the writer (and its thread) goes first.
    QObject m_context;
    std::unique_ptr<CJournalWriter> m_writer;
};
