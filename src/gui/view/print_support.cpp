/*
 * Sends Print and Print Setup through AskPrinter, where an installed hook takes the place of the
 * Qt dialogs, while the preview opens its own Qt dialog directly. Both printing and preview end in
 * the view's PrintDraw on a painter opened for the shared printer.
 */
#include "gui/view/print_support.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "gui/view/tessellor_view.h"
#include "platform/dialogs.h"
#include "res/strings.h"

namespace {

// Built on the first call and empty until one is set, which AskPrinter takes as the cue for the Qt
// dialogs.
PrinterDialogHook& Hook() {
    static PrinterDialogHook hook;
    return hook;
}

bool AskWithQt(QPrinter& printer, PrinterDialog kind, QWidget* parent) {
    if (kind == PrinterDialog::Setup) {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

QPrinter& AppPrinter() {
    // Screen resolution keeps one map pixel about one screen pixel on paper, instead of a
    // speck at the printer's own resolution.
    static QPrinter printer(QPrinter::ScreenResolution);
    return printer;
}

void SetPrinterDialogHook(PrinterDialogHook hook) { Hook() = std::move(hook); }

bool AskPrinter(QPrinter& printer, PrinterDialog kind) {
    if (Hook()) return Hook()(printer, kind);
    return AskWithQt(printer, kind, QApplication::activeWindow());
}

bool PrintViewTo(CTessellorView& view, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    view.PrintDraw(painter);
    // Ending the painter can fail too, so a false here reaches the user through the same message
    // as a failed start.
    return painter.end();
}

void PrintView(CTessellorView& view, bool withDialog) {
    QPrinter& printer = AppPrinter();
    // Cancelling leaves quietly, with no failure message.
    if (withDialog && !AskPrinter(printer, PrinterDialog::Print)) return;
    if (!PrintViewTo(view, printer)) AfxMessageBox(LoadResString(IDS_PRINT_FAILED));
}

void PrintPreviewView(CTessellorView& view) {
    QPrintPreviewDialog preview(&AppPrinter(), view.window());
    // Qt emits this each time the preview needs its pages again, such as after an orientation
    // change, so the drawing must be repeatable.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&view](QPrinter* printer) {
        QPainter painter(printer);
        view.PrintDraw(painter);
    });
    preview.exec();
}

void PrintSetup() { AskPrinter(AppPrinter(), PrinterDialog::Setup); }
