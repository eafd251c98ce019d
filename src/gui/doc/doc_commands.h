#pragma once

#include "platform/command_target.h"

class CDocManager;
class CTessellorDoc;
class IDocWindows;

// The document's stop on the command route: the size dialog, chip loading, the text export,
// and Save and Save As through the document manager. The main frame owns it.
// The document reaches the windows through `windows` for as long as this target lives.
class CDocCommands : public CCmdTarget {
public:
    CDocCommands(CTessellorDoc& doc, CDocManager& manager, IDocWindows& windows);
    ~CDocCommands() override;

private:
    CTessellorDoc& m_doc;
    CDocManager& m_manager;
};
