#include "gui/app/tessellor_app.h"

#include <QApplication>
#include <QScreen>
#include <QString>
#include <algorithm>

#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"
#include "gui/app/about_dlg.h"
#include "gui/app/main_frame.h"
#include "gui/doc/doc_strings.h"
#include "gui/palette/map_chip_wnd.h"
#include "gui/view/print_support.h"
#include "gui/view/tessellor_view.h"
#include "platform/command_router.h"
#include "platform/dialogs.h"
#include "platform/doc_manager.h"
#include "platform/main_wnd.h"
#include "platform/stored_settings.h"
#include "platform/translations.h"
#include "platform/update_window.h"
#include "res/command_ids.h"
#include "res/resources.h"
#include "res/strings.h"
#include "res/toolbars.h"

namespace {

// The outer size of the main frame, window decorations included.
constexpr int FRAME_WIDTH = 640;
constexpr int FRAME_HEIGHT = 480;

// Puts the palette just right of the frame, so neither hides the other even where no window
// manager places them; it stays on the frame's screen.
void PlaceBesideFrame(QWidget* palette, QWidget* frame) {
    QPoint at = frame->pos() + QPoint(FRAME_WIDTH, 0);
    if (const QScreen* screen = frame->screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::min(at.x(), room.right() - palette->frameGeometry().width()));
        at.setX(std::max(at.x(), room.left()));
    }
    palette->move(at);
}

}  // namespace

void ShowHistoryMessage(HistoryMessage message) {
    switch (message) {
        case HistoryMessage::NothingToUndo:
            AfxMessageBox(LoadResString(IDS_NOTHING_TO_UNDO));
            return;
    }
}

CTessellorApp::CTessellorApp() {
    OnCommandId(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommandId(ID_FILE_NEW, [this] { m_docManager->OnFileNew(); });
    OnCommandId(ID_FILE_OPEN, [this] { m_docManager->OnFileOpen(); });
    OnCommandId(ID_FILE_PRINT_SETUP, [] { PrintSetup(); });
}

CTessellorApp::~CTessellorApp() {
    // Windows first: the view and the palette still reach the document while they go.
    delete m_pMainFrame.data();
    m_docManager.reset();
    RegisterMapDocument(nullptr);
    m_doc.reset();
    SetHistoryMessageHook(nullptr);
    SetMessageBoxLook(QString(), QIcon());
}

bool CTessellorApp::InitInstance(const CCommandLineInfo& cmdInfo) {
    if (cmdInfo.m_action != CCommandLineInfo::Action::Run) return false;
    KeepNoStoredSettings();
    LoadQtTranslations(*qApp);
    InitTessellorResources();
    SetMessageBoxLook(LoadResString(AFX_IDS_APP_TITLE), AppIcon());
    SetHistoryMessageHook(ShowHistoryMessage);

    m_doc = std::make_unique<CTessellorDoc>();
    RegisterMapDocument(m_doc.get());
    m_doc->m_chipSelectionChanged = [this] {
        if (m_pChipWnd) m_pChipWnd->update();
    };

    m_docManager = std::make_unique<CDocManager>(*m_doc, DocTypeStrings());
    m_docManager->m_initialUpdate = [this] {
        if (CTessellorView* view = GetActiveView()) view->OnInitialUpdate();
    };
    m_docManager->m_invalidateView = [this] {
        if (CTessellorView* view = GetActiveView()) view->InvalidateAll(true);
    };
    m_docManager->m_markPendingEdit = [this] {
        if (CTessellorView* view = GetActiveView()) view->MarkFinishedEdit();
    };

    // The named file is read before any window exists; a refused file has already been
    // reported and ends the program.
    const bool opened = cmdInfo.m_fileName.isEmpty()
                            ? m_docManager->OnFileNew()
                            : m_docManager->OpenDocumentFile(cmdInfo.m_fileName, CNameBytes::Exact);
    if (!opened) return false;

    m_pMainFrame = new CMainFrame(m_doc.get(), *m_docManager, this);
    AfxSetMainWnd(m_pMainFrame);
    m_pMainFrame->m_openDroppedFile = [this](const QUrl& url) {
        m_docManager->OpenDroppedUrl(url);
    };
    if (CTessellorView* view = GetActiveView()) view->OnInitialUpdate();
    m_pMainFrame->ShowWithOuterSize(QSize(FRAME_WIDTH, FRAME_HEIGHT));
    UpdateWindow(m_pMainFrame);

    m_pChipWnd = new CMapChipWnd(m_pMainFrame);
    m_pMainFrame->SetChipWnd(m_pChipWnd);
    // Keys pressed in the palette go through the frame's accelerators, as in any modeless
    // window the frame owns.
    m_pMainFrame->Router()->AttachShortcuts(m_pChipWnd);
    PlaceBesideFrame(m_pChipWnd, m_pMainFrame);
    m_pChipWnd->show();
    UpdateWindow(m_pChipWnd);
    return true;
}

CMainFrame* CTessellorApp::GetMainFrame() const { return m_pMainFrame.data(); }

CTessellorView* CTessellorApp::GetActiveView() const {
    return m_pMainFrame ? m_pMainFrame->GetActiveView() : nullptr;
}

void CTessellorApp::OnAppAbout() {
    CAboutDlg dlg;
    dlg.exec();
}
