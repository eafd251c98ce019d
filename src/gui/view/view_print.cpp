#include "gui/app/print_support.h"
#include "gui/view/tessellor_view.h"
#include "res/command_ids.h"

bool CTessellorView::IsPrintCommand(int id) {
    return id == ID_FILE_PRINT || id == ID_FILE_PRINT_DIRECT || id == ID_FILE_PRINT_PREVIEW;
}

bool CTessellorView::OnPrintCommand(int id) {
    switch (id) {
        case ID_FILE_PRINT:
            PrintView(*this, true);
            return true;
        case ID_FILE_PRINT_DIRECT:
            PrintView(*this, false);
            return true;
        case ID_FILE_PRINT_PREVIEW:
            PrintPreviewView(*this);
            return true;
        default:
            return false;
    }
}
