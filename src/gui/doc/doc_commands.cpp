#include "gui/doc/doc_commands.h"

#include <map>
#include <memory>

#include "core/doc/tessellor_doc.h"
#include "gui/app/main_frame.h"  // completes the app header's frame pointer
#include "gui/app/tessellor_app.h"
#include "platform/command_target.h"
#include "platform/doc_manager.h"
#include "res/command_ids.h"

namespace {

class CDocCommands : public CCmdTarget {
public:
    explicit CDocCommands(CTessellorDoc* doc) : m_doc(doc) {}

    bool OnCommand(int id) override {
        switch (id) {
            case ID_MAP_RESIZE:
                m_doc->OnMapResize();
                return true;
            case ID_FILE_LOADCHIP:
                m_doc->OnFileLoadChip();
                return true;
            case ID_FILE_EXPORTTEXT:
                m_doc->OnFileExportText();
                return true;
            case ID_FILE_SAVE:
            case ID_FILE_SAVE_AS: {
                CTessellorApp* app = AfxGetApp();
                CDocManager* manager = app ? app->GetDocManager() : nullptr;
                if (manager) id == ID_FILE_SAVE ? manager->OnFileSave() : manager->OnFileSaveAs();
                return true;
            }
            default:
                return false;
        }
    }

    bool OnUpdateCommand(CCmdUI& ui) override {
        switch (ui.m_nID) {
            case ID_MAP_RESIZE:
            case ID_FILE_LOADCHIP:
            case ID_FILE_EXPORTTEXT:
            case ID_FILE_SAVE:
            case ID_FILE_SAVE_AS:
                ui.Enable(true);
                return true;
            default:
                return false;
        }
    }

private:
    CTessellorDoc* m_doc;
};

}  // namespace

CCmdTarget* DocCommandTarget(CTessellorDoc* doc) {
    // One target per document, made on first use; the one document lives for the whole run.
    static std::map<CTessellorDoc*, std::unique_ptr<CDocCommands>> targets;
    std::unique_ptr<CDocCommands>& target = targets[doc];
    if (!target) target = std::make_unique<CDocCommands>(doc);
    return target.get();
}
