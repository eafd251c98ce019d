#include "gui/app/tessellor_app.h"

#include <QApplication>
#include <QScreen>
#include <QString>
#include <algorithm>

#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"
#include "gui/app/about_dlg.h"
#include "gui/app/first_paint_exit.h"
#include "gui/app/main_frame.h"
#include "gui/app/print_support.h"
#include "gui/palette/map_chip_wnd.h"
#include "gui/view/tessellor_view.h"
#include "platform/dialogs.h"
#include "platform/doc_manager.h"
#include "platform/translations.h"
#include "res/command_ids.h"
#include "res/resources.h"

namespace {

CTessellorApp* g_app = nullptr;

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

CTessellorApp* AfxGetApp() { return g_app; }

CTessellorApp::CTessellorApp() { g_app = this; }

CTessellorApp::~CTessellorApp() {
    // Windows first: the view and the palette still reach the document while they go.
    delete m_pMainFrame.data();
    m_docManager.reset();
    RegisterMapDocument(nullptr);
    m_doc.reset();
    SetHistoryMessageHook(nullptr);
    if (g_app == this) g_app = nullptr;
}

bool CTessellorApp::InitInstance(const QStringList& arguments) {
    LoadQtTranslations(*qApp);
    SetHistoryMessageHook(
        [](const std::string& text) { AfxMessageBox(QString::fromStdString(text)); });

    m_doc = std::make_unique<CTessellorDoc>();
    RegisterMapDocument(m_doc.get());
    m_doc->m_chipSelectionChanged = [this] {
        if (m_pChipWnd) m_pChipWnd->update();
    };

    m_docManager = std::make_unique<CDocManager>(*m_doc);
    m_docManager->m_initialUpdate = [this] {
        if (CTessellorView* view = GetActiveView()) view->OnInitialUpdate();
    };
    m_docManager->m_invalidateView = [this] {
        if (CTessellorView* view = GetActiveView()) view->InvalidateAll(true);
    };

    // The named file is read before any window exists; a refused file has already been
    // reported and ends the program.
    const bool opened = arguments.isEmpty() ? m_docManager->OnFileNew()
                                            : m_docManager->OpenDocumentFile(arguments.first());
    if (!opened) return false;

    InitTessellorResources();
    m_pMainFrame = new CMainFrame(m_doc.get(), this);
    m_pMainFrame->m_openDroppedFile = [this](const QString& path) {
        m_docManager->OpenDocumentFile(path);
    };
    if (CTessellorView* view = GetActiveView()) {
        view->OnInitialUpdate();
        ExitAfterFirstPaintIfAsked(view->viewport());
    }
    m_pMainFrame->ShowWithOuterSize(QSize(FRAME_WIDTH, FRAME_HEIGHT));

    m_pChipWnd = new CMapChipWnd(m_pMainFrame);
    PlaceBesideFrame(m_pChipWnd, m_pMainFrame);
    m_pChipWnd->show();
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

bool CTessellorApp::OnCommand(int id) {
    switch (id) {
        case ID_APP_ABOUT:
            OnAppAbout();
            return true;
        case ID_FILE_NEW:
            m_docManager->OnFileNew();
            return true;
        case ID_FILE_OPEN:
            m_docManager->OnFileOpen();
            return true;
        case ID_FILE_PRINT_SETUP:
            PrintSetup();
            return true;
        default:
            return false;
    }
}

bool CTessellorApp::OnUpdateCommand(CCmdUI& ui) {
    switch (ui.m_nID) {
        case ID_APP_ABOUT:
        case ID_FILE_NEW:
        case ID_FILE_OPEN:
        case ID_FILE_PRINT_SETUP:
            ui.Enable(true);
            return true;
        default:
            return false;
    }
}
