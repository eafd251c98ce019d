/*
 * Binds command ids to the document and its manager, both held by reference, so they must outlive
 * this object.
 */
#include "gui/doc/doc_commands.h"

#include "core/doc/tessellor_doc.h"
#include "platform/doc_manager.h"
#include "res/command_ids.h"

CDocCommands::CDocCommands(CTessellorDoc& doc, CDocManager& manager, IDocWindows& windows)
    : m_doc(doc), m_manager(manager) {
    m_doc.m_pWindows = &windows;
    OnCommandId(ID_MAP_RESIZE, [this] { m_doc.OnMapResize(); });
    OnCommandId(ID_FILE_LOADCHIP, [this] { m_doc.OnFileLoadChip(); });
    OnCommandId(ID_FILE_EXPORTTEXT, [this] { m_doc.OnFileExportText(); });
    OnCommandId(ID_FILE_SAVE, [this] { m_manager.OnFileSave(); });
    OnCommandId(ID_FILE_SAVE_AS, [this] { m_manager.OnFileSaveAs(); });
}

// OnMapResize and OnFileLoadChip test this pointer, so they skip the windows once it is null.
CDocCommands::~CDocCommands() { m_doc.m_pWindows = nullptr; }
