#pragma once

#include <QPointer>
#include <memory>

#include "platform/command_line.h"
#include "platform/command_target.h"

class CTessellorDoc;
class CDocManager;
class CMainFrame;
class CMapChipWnd;
class CTessellorView;
enum class HistoryMessage;

// The history's message in a message box, as the application has the history show it.
void ShowHistoryMessage(HistoryMessage message);

// The one application object: builds the document, the main frame with its view, and the
// chip palette, and handles New, Open, Print Setup and About.
class CTessellorApp : public CCmdTarget {
public:
    CTessellorApp();
    ~CTessellorApp() override;

    // Start-up: the document (opening the command line's file when it names one), the main
    // frame at 640 x 480, then the palette. False when the named file cannot be opened; then
    // no window has been shown.
    bool InitInstance(const CCommandLineInfo& cmdInfo);

    CTessellorDoc* GetDocument() const { return m_doc.get(); }
    CDocManager* GetDocManager() const { return m_docManager.get(); }
    // Null before start-up made it and after it closed.
    CMainFrame* GetMainFrame() const;
    // The main frame's view, or null before it exists.
    CTessellorView* GetActiveView() const;

    // The palette, null before creation and after its window is destroyed.
    QPointer<CMapChipWnd> m_pChipWnd;

    void OnAppAbout();

private:
    std::unique_ptr<CTessellorDoc> m_doc;
    std::unique_ptr<CDocManager> m_docManager;
    QPointer<CMainFrame> m_pMainFrame;  // deletes itself when closed
};
