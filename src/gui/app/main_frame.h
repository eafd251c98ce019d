#pragma once

#include <QMainWindow>

#include "platform/command_target.h"

class CCommandRouter;
class CTessellorView;
class CTessellorDoc;
class QStatusBar;
class QToolBar;

// The main window: menus, the two tool bars, the status bar with its five panes, the map view
// as its client, and the exit question.
class CMainFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    CMainFrame(CTessellorDoc* doc, CCmdTarget* app);
    ~CMainFrame() override;

    CTessellorView* GetActiveView() const { return m_view; }
    CCommandRouter* Router() const { return m_router; }

    // "本当に終了しますか？"; on Yes the frame closes and the program ends.
    void OnConfirmExit();

    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;

    QToolBar* m_wndToolBar = nullptr;
    QToolBar* m_wndMapToolBar = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CTessellorView* m_view = nullptr;
    CCommandRouter* m_router = nullptr;
};
