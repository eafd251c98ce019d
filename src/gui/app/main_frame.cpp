#include "gui/app/main_frame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "core/doc/tessellor_doc.h"
#include "gui/app/command_items.h"
#include "gui/app/frame_bars.h"
#include "gui/app/lock_indicators.h"
#include "gui/doc/doc_commands.h"
#include "gui/palette/map_chip_wnd.h"
#include "gui/view/tessellor_view.h"
#include "platform/chip_sheet_file.h"
#include "platform/command_router.h"
#include "platform/dialogs.h"
#include "platform/doc_manager.h"
#include "platform/file_names.h"
#include "platform/shown_name.h"
#include "res/command_ids.h"
#include "res/strings.h"
#include "res/toolbars.h"

namespace {

// The first local file among dropped URLs, whatever its name, or an empty URL: the open path
// decides whether it is a map and reports it if not.
QUrl DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return QUrl();
    for (const QUrl& url : data->urls()) {
        if (IsLocalFileUrl(url)) return url;
    }
    return QUrl();
}

// Asked both by File Exit and by closing the window.
bool UserConfirmsExit() {
    return AfxMessageBox(LoadResString(IDS_EXIT_QUESTION), MsgButtons::YesNo) == MsgResult::Yes;
}

}  // namespace

CMainFrame::CMainFrame(CTessellorDoc* doc, CDocManager& manager, const CCmdTarget* app)
    : m_doc(doc), m_manager(manager) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(AppIcon());
    setAcceptDrops(true);

    m_view = new CTessellorView(doc, this);
    setCentralWidget(m_view);

    m_docCommands = std::make_unique<CDocCommands>(*doc, manager, *this);
    m_router = new CCommandRouter(CommandItems(), this);
    m_router->SetTargets({m_view, m_docCommands.get(), this, app});
    BuildFrameMenus(menuBar(), *m_router);
    m_wndToolBar = BuildFrameToolBar(IDR_MAINFRAME, *m_router, this);
    m_wndMapToolBar = BuildFrameToolBar(IDR_MAPTOOL, *m_router, this);
    // Each bar docks on a row of its own along the top, the main one first.
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_wndMapToolBar);

    m_wndStatusBar = statusBar();
    RegisterCommands();
    m_indicators = new CLockIndicators(m_wndStatusBar);
    KeepIdleMessage(m_wndStatusBar, menuBar());

    m_router->AttachShortcuts(this);
    // Alt+F4 is the close key of the system menu; a window manager that takes it first
    // sends the same close request.
    auto* closeKey = new QShortcut(QKeyCombination(Qt::ALT, Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    doc->m_titleChanged = [this] { UpdateCaption(); };
    UpdateCaption();
    m_router->Update();
}

CMainFrame::~CMainFrame() {
    if (m_doc && m_doc->m_titleChanged) m_doc->m_titleChanged = nullptr;
}

void CMainFrame::UpdateCaption() {
    // Qt reads "[*]" in a title as the modified mark's place; a file's name may hold it.
    QString title = ShownFileName(QString::fromStdString(m_doc->GetTitle()));
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title + " - " + DocString(DocStringField::WindowTitle));
}

void CMainFrame::ShowWithOuterSize(const QSize& outer) {
    m_outerSize = outer;
    resize(outer);
    show();
    FitOuterSize();
}

void CMainFrame::FitOuterSize() {
    const QSize decorations = frameGeometry().size() - geometry().size();
    // A window manager frames the window after it is shown; until its margins are known the
    // fit is tried again when it moves or resizes the window.
    m_fitPending = decorations.isNull();
    resize(m_outerSize - decorations);
}

bool CMainFrame::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (m_fitPending && !(frameGeometry().size() - geometry().size()).isNull())
                FitOuterSize();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::NonClientAreaMouseButtonPress:
            m_fitPending = false;  // the user's own sizing wins from here on
            break;
        default:
            break;
    }
    return QMainWindow::event(event);
}

void CMainFrame::OnConfirmExit() {
    if (!UserConfirmsExit()) return;
    m_exitConfirmed = true;
    close();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_exitConfirmed && !UserConfirmsExit()) {
        event->ignore();
        return;
    }
    // The framework's standard close: a modified document is offered for saving first.
    if (!m_manager.SaveModified()) {
        m_exitConfirmed = false;
        event->ignore();
        return;
    }
    m_exitConfirmed = true;
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QUrl url = DroppedFile(event->mimeData());
    if (url.isEmpty()) return;
    event->acceptProposedAction();
    if (m_openDroppedFile) m_openDroppedFile(url);
}

void CMainFrame::RegisterCommands() {
    OnCommandId(ID_APP_EXIT, [this] { OnConfirmExit(); });
    // Our choice for "Map Tool": it shows and hides the map tool bar, with a check mark.
    const struct {
        int id;
        QWidget* bar;
    } bars[] = {
        {ID_VIEW_TOOLBAR, m_wndToolBar},
        {ID_VIEW_MAPTOOL, m_wndMapToolBar},
        {ID_VIEW_STATUS_BAR, m_wndStatusBar},
    };
    for (const auto& b : bars) {
        QWidget* bar = b.bar;
        OnCommandId(
            b.id, [bar] { bar->setVisible(bar->isHidden()); },
            [bar](CCmdUI& ui) { ui.SetCheck(!bar->isHidden()); });
    }
    // The view has no split panes.
    OnCommandId(ID_NEXT_PANE, [] {});
    OnCommandId(ID_PREV_PANE, [] {});
}

void CMainFrame::SetChipWnd(CMapChipWnd* palette) { m_chipWnd = palette; }

void CMainFrame::LoadChipBitmap(const QString& path) {
    // Read and decoded once; each window takes it or reports it refused.
    const CChipSheetFile file = ReadChipSheetFile(path);
    m_view->LoadChipBitmap(file);
    // Read only now: the view's failure message runs an event loop, in which the user may
    // close the palette.
    if (m_chipWnd) m_chipWnd->LoadChipBitmap(file);
}

void CMainFrame::MapSizeChanged() {
    m_view->OnInitialUpdate();
    m_view->InvalidateAll(true);
}
