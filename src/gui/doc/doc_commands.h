#pragma once

#include "platform/command_target.h"

class CDocManager;
class CTessellorDoc;
class IDocWindows;

// The document's stop on the command route: the size dialog, chip loading, the text export,
// and Save and Save As through the document manager. The main frame owns it.
class CDocCommands : public CCmdTarget {
public:
    CDocCommands(CTessellorDoc& doc, CDocManager& manager, IDocWindows& windows);

    // ID_MAP_RESIZE: the size dialog on the document's values; the view is laid out anew
    // whether it ended with OK or not.
    void OnMapResize();
    // ID_FILE_LOADCHIP: a .bmp chosen in a dialog names the document and goes into the view,
    // then into the palette.
    void OnFileLoadChip();

private:
    CTessellorDoc& m_doc;
    CDocManager& m_manager;
    IDocWindows& m_windows;
};
