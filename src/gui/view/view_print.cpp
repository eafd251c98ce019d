/*
 * Ties the print commands to the print helpers, each given this view; the two print commands
 * differ only in the flag.
 */
#include "gui/view/print_support.h"
#include "gui/view/tessellor_view.h"
#include "res/command_ids.h"

void CTessellorView::RegisterPrintCommands() {
    OnCommandId(ID_FILE_PRINT, [this] { PrintView(*this, true); });
    OnCommandId(ID_FILE_PRINT_DIRECT, [this] { PrintView(*this, false); });
    OnCommandId(ID_FILE_PRINT_PREVIEW, [this] { PrintPreviewView(*this); });
}
