/*
 * Covers printing, maps opened by drag and drop, and the about dialog. The printing tests keep a
 * PdfPrinterDialogs on the stack, which answers the printer dialogs through a hook and points the
 * printer at a PDF; they then look at that file, at the dialogs asked for and at the messages. The
 * drop tests send Qt's drag enter and drop events straight to a widget, then read the title, the
 * document and the messages. The about dialog is tested alone, without starting the editor.
 */
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include "app_fixture.h"
#include "core/doc/tessellor_doc.h"
#include "gui/app/about_dlg.h"
#include "gui/palette/map_chip_wnd.h"
#include "gui/view/print_support.h"
#include "gui/view/tessellor_view.h"
#include "platform/doc_manager.h"
#include "res/command_ids.h"

namespace {

// Answers the print dialogs by pointing the printer at a PDF file, or cancels.
class PdfPrinterDialogs {
public:
    // The hook captures this, so the object has to stay in place, uncopied, for as long as
    // anything may print.
    PdfPrinterDialogs(const QString& pdf, bool accept) {
        SetPrinterDialogHook([this, pdf, accept](QPrinter& printer, PrinterDialog kind) {
            asked << kind;
            // The printer is set up even when the answer is to cancel, so a print that went ahead
            // regardless would leave a file for the test to find.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return accept;
        });
    }
    // The hook goes first, as it refers to this object. The printer outlives the test, so its file
    // name and format are put back too; otherwise later printing would still go to this PDF.
    ~PdfPrinterDialogs() {
        SetPrinterDialogHook(nullptr);
        AppPrinter().setOutputFileName(QString());
        AppPrinter().setOutputFormat(QPrinter::NativeFormat);
    }
    // Grows in the order of asking and is not cleared between commands, so the Setup check reads
    // the last entry, after the earlier Print.
    QList<PrinterDialog> asked;
};

// A file that is missing or cannot be opened gives an empty array, which fails the callers' checks
// without a separate test for existence.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(AppTest, PrintCommandWritesTheViewToTheChosenPdf) {
    ASSERT_TRUE(Start());
    const QString pdf = dir.filePath("map.pdf");
    PdfPrinterDialogs printers(pdf, true);
    EXPECT_TRUE(Router().Execute(ID_FILE_PRINT));
    EXPECT_EQ(printers.asked, QList<PrinterDialog>{PrinterDialog::Print});
    // A PDF begins with these four characters, so an empty file or another format fails here.
    EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Print Setup is the application's and asks the setup dialog of the same printer.
    EXPECT_TRUE(Router().Execute(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(printers.asked.last(), PrinterDialog::Setup);
}

TEST_F(AppTest, CancelledPrintDialogPrintsNothing) {
    ASSERT_TRUE(Start());
    const QString pdf = dir.filePath("none.pdf");
    PdfPrinterDialogs printers(pdf, false);
    PrintView(*app->GetActiveView(), true);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(AppTest, DirectPrintUsesThePrinterAsSetWithoutAsking) {
    ASSERT_TRUE(Start());
    const QString pdf = dir.filePath("direct.pdf");
    // The hook must not be called here, so accept plays no part and the test sets the printer
    // itself below. The object serves to show that asked stays empty and to reset the printer at
    // the end.
    PdfPrinterDialogs printers(pdf, true);
    AppPrinter().setOutputFormat(QPrinter::PdfFormat);
    AppPrinter().setOutputFileName(pdf);
    EXPECT_TRUE(Router().Execute(ID_FILE_PRINT_DIRECT));
    EXPECT_TRUE(printers.asked.isEmpty());
    EXPECT_GT(ReadAll(pdf).size(), 0);
}

TEST_F(AppTest, PrinterThatCannotStartIsReported) {
    ASSERT_TRUE(Start());
    // The folder does not exist, so the PDF cannot be created. The dialog is accepted, so the one
    // message reports the failed start and not a cancel.
    PdfPrinterDialogs printers(dir.filePath("no/such/folder/x.pdf"), true);
    PrintView(*app->GetActiveView(), true);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

namespace {

// The caller owns the result. The drag events only borrow the pointer, so it has to live until the
// last of them is delivered.
QMimeData* FileUrls(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}

// Delivers a drag enter and, when it was accepted, the drop; true when the drop was taken.
bool DropOn(QWidget* target, const QStringList& paths) {
    std::unique_ptr<QMimeData> data(FileUrls(paths));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

}  // namespace

// A map under any name opens as with Open; whatever the reader refuses is reported by the open
// path and leaves the map that was open.
TEST_F(AppTest, FileDroppedOnTheFrameOpensAsWithOpenWhateverItsName) {
    ASSERT_TRUE(Start());
    const QString first = WriteMap("first.map", 4, 5);
    ASSERT_TRUE(DropOn(frame, {first}));
    ASSERT_EQ(frame->windowTitle(), QString("first.map - Tessellor"));

    QDir(dir.path()).mkdir("folder.map");
    struct Case {
        const char* name;
        QString path;
        bool opens;
    };
    // The maps that should open are 6, 7 and 8 wide, never 4 like first.map, so the width tells
    // which map is in the document. The short file's length is given as 4 because a plain string
    // would end at its first zero byte.
    const Case cases[] = {
        {"map with another suffix", WriteMap("village.dat", 6, 2), true},
        {"map without a suffix", WriteMap("VILLAGE", 7, 3), true},
        {"map with an upper-case suffix", WriteMap("Town.MAP", 8, 1), true},
        {"text file", WriteFile("notes.txt", "hello, not a map"), false},
        {"short map", WriteFile("short.map", QByteArray("\x10\0\0\0", 4)), false},
        {"folder", dir.filePath("folder.map"), false},
    };
    for (const Case& c : cases) {
        // Back to the first map, so every case starts from the same document.
        ASSERT_TRUE(app->GetDocManager()->OpenDocumentFile(first));
        // Cleared after the reopening, so that only messages from the drop are counted.
        dialogs.messages.clear();
        // The drop is accepted in every case, even for a folder or a text file; whether it opens
        // shows afterwards in the messages and the title.
        EXPECT_TRUE(DropOn(frame, {c.path})) << c.name;
        const QString name = QFileInfo(c.path).fileName();
        if (c.opens) {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << c.name;
            EXPECT_EQ(frame->windowTitle(), name + " - Tessellor") << c.name;
            EXPECT_NE(app->GetDocument()->m_mapWidth, 4u) << c.name;
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1) << c.name;
            EXPECT_TRUE(dialogs.messages.first().contains(name)) << c.name;
            EXPECT_EQ(frame->windowTitle(), QString("first.map - Tessellor")) << c.name;
            EXPECT_EQ(app->GetDocument()->m_mapWidth, 4u) << c.name;
        }
    }
}

TEST_F(AppTest, DropsThatNameNoLocalFileOrLandOnThePaletteAreRefused) {
    ASSERT_TRUE(Start());
    const QString map = WriteMap("dropped.map", 4, 5);
    EXPECT_FALSE(DropOn(app->m_pChipWnd, {map}));

    // Built by hand, since FileUrls turns every path into a local file URL.
    std::unique_ptr<QMimeData> remote(new QMimeData);
    remote->setUrls({QUrl("https://example.invalid/remote.map")});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, remote.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    // The refusal has to come at the enter already, so no drop is sent.
    EXPECT_FALSE(enter.isAccepted());

    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(frame->windowTitle(), QString("無題 - Tessellor"));
}

TEST(AboutDlg, ShowsTheTemplateAndClosesWithOkOrEscape) {
    for (bool escape : {false, true}) {
        CAboutDlg dlg;
        EXPECT_EQ(dlg.windowTitle(), QString("Tessellorのﾊﾞｰｼﾞｮﾝ情報"));
        QStringList texts;
        const QLabel* icon = nullptr;
        for (QLabel* label : dlg.findChildren<QLabel*>()) {
            // The label with a pixmap is the icon and the others count as texts, so the checks
            // below allow three text labels beside it.
            if (!label->pixmap().isNull())
                icon = label;
            else
                texts << label->text();
        }
        EXPECT_TRUE(texts.contains("Zantrel Version 1.0.0.2"));
        EXPECT_EQ(texts.size(), 3);
        ASSERT_NE(icon, nullptr);
        const QList<QPushButton*> buttons = dlg.findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        QPushButton* ok = buttons.first();
        EXPECT_EQ(ok->text(), QString("OK"));
        EXPECT_TRUE(ok->isDefault());
        // Laid out from the template: icon at the left, OK at the top right inside the box.
        EXPECT_LT(icon->geometry().right(), ok->geometry().left());
        EXPECT_LE(ok->geometry().right(), dlg.width());
        EXPECT_GT(dlg.width(), dlg.height());

        // Shown only now: the positions above are read from a dialog that was never shown, so its
        // constructor must already have placed the controls.
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        if (escape)
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible()) << escape;
        // Both ways hide the dialog, so only the result tells them apart: Rejected for Escape,
        // Accepted for OK.
        EXPECT_EQ(dlg.result(), escape ? QDialog::Rejected : QDialog::Accepted);
    }
}
