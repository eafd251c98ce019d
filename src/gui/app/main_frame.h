#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>

#include "gui/doc/doc_windows.h"
#include "platform/command_target.h"

class CCommandRouter;
class CDocCommands;
class CDocManager;
class CMapChipWnd;
class CLockIndicators;
class CTessellorView;
class CTessellorDoc;
class QStatusBar;
class QToolBar;
class QUrl;

// The main window: menus, the two tool bars, the status bar with its five panes, the map view
// as its client, and the exit question. Owns the document's command target and gives it the
// view and the palette. Deletes itself once a close has been confirmed.
class CMainFrame : public QMainWindow, public CCmdTarget, public IDocWindows {
    Q_OBJECT
public:
    CMainFrame(CTessellorDoc* doc, CDocManager& manager, const CCmdTarget* app);
    ~CMainFrame() override;

    // The palette that chip loading also loads into, while its window lives.
    void SetChipWnd(CMapChipWnd* palette);

    void LoadChipBitmap(const QString& path) override;
    void MapSizeChanged() override;

    CTessellorView* GetActiveView() const { return m_view; }
    CCommandRouter* Router() const { return m_router; }

    // Shows the frame so that its outer size, decorations included, is `outer` as closely as
    // the windowing system lets us know its decorations.
    void ShowWithOuterSize(const QSize& outer);

    // "本当に終了しますか？"; on Yes a modified document is offered for saving, and unless that
    // is cancelled or its save fails the frame closes and the program ends.
    void OnConfirmExit();

    // Opens a file dropped on the frame, as Open does; the application sets it.
    std::function<void(const QUrl& url)> m_openDroppedFile;

    QToolBar* m_wndToolBar = nullptr;
    QToolBar* m_wndMapToolBar = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    CLockIndicators* m_indicators = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void RegisterCommands();
    void UpdateCaption();
    void FitOuterSize();

    CTessellorDoc* m_doc;
    CDocManager& m_manager;
    CTessellorView* m_view = nullptr;
    CCommandRouter* m_router = nullptr;
    std::unique_ptr<CDocCommands> m_docCommands;
    QPointer<CMapChipWnd> m_chipWnd;
    bool m_exitConfirmed = false;
    bool m_fitPending = false;
    QSize m_outerSize;
};
