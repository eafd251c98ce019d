#pragma once

#include <functional>

class CTessellorView;
class QPrinter;

// Printing draws the view exactly as a paint does, onto the printer's page. One printer is
// shared by Print Setup, Print and Print Preview, so the user's choices carry over.
QPrinter& AppPrinter();

enum class PrinterDialog { Print, Setup };

// Asks the user about the printer; false when the dialog was cancelled. Tests install their
// own (for example one that points the printer at a PDF file), so no test blocks on a dialog.
using PrinterDialogHook = std::function<bool(QPrinter& printer, PrinterDialog kind)>;
// Null puts the Qt dialogs back.
void SetPrinterDialogHook(PrinterDialogHook hook);
bool AskPrinter(QPrinter& printer, PrinterDialog kind);

// Draws the view onto the printer as one page; false when the printer could not start.
bool PrintViewTo(CTessellorView& view, QPrinter& printer);

// ID_FILE_PRINT (withDialog) and ID_FILE_PRINT_DIRECT; a printer that cannot start is reported.
void PrintView(CTessellorView& view, bool withDialog);
// ID_FILE_PRINT_PREVIEW.
void PrintPreviewView(CTessellorView& view);
// ID_FILE_PRINT_SETUP.
void PrintSetup();
