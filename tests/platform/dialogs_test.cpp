// The Qt message box behind AfxMessageBox: what each button of the save question answers.
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs `press` on the message box once it is up.
void WhenTheBoxShows(std::function<void(QMessageBox&)> press) {
    // The message box blocks its caller, so this must be called before the box is opened: the
    // timer fires only once an event loop runs, which is the loop of the box itself. The callback
    // is copied into the timer because this function has returned by then.
    QTimer::singleShot(0, [press] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Top-level widgets include hidden ones, so a box that is not on screen is passed
            // over.
            if (box && box->isVisible()) return press(*box);
        }
        ADD_FAILURE() << "no message box shown";
    });
}

TEST(DialogsTest, TheSaveQuestionAnswersWhatWasPressed) {
    SetMessageBoxLook(QStringLiteral("Tessellor"), QIcon());
    const struct {
        const char* name;
        std::function<void(QMessageBox&)> press;
        MsgResult answer;
    } cases[] = {
        {"Yes", [](QMessageBox& b) { b.button(QMessageBox::Yes)->click(); }, MsgResult::Yes},
        {"No", [](QMessageBox& b) { b.button(QMessageBox::No)->click(); }, MsgResult::No},
        {"Cancel", [](QMessageBox& b) { b.button(QMessageBox::Cancel)->click(); },
         MsgResult::Cancel},
        {"Escape", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, MsgResult::Cancel},
        {"Enter", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, MsgResult::Yes},
    };
    for (const auto& c : cases) {
        QString caption;
        // Capturing locals by reference works because AfxMessageBox returns only after the press.
        // The title is read first, while the box is still up.
        WhenTheBoxShows([&](QMessageBox& box) {
            caption = box.windowTitle();
            c.press(box);
        });
        EXPECT_EQ(
            AfxMessageBox(QStringLiteral("無題 への変更を保存しますか？"), MsgButtons::YesNoCancel),
            c.answer)
            << c.name;
        EXPECT_EQ(caption, QStringLiteral("Tessellor")) << c.name;
    }
    // The look outlasts a single box, as the loop above relies on, so it is cleared for the tests
    // that follow.
    SetMessageBoxLook(QString(), QIcon());
}

// A question whose No throws work away: only No answers No, while Escape and the close box
// answer Cancel, with no Cancel button to be seen.
TEST(DialogsTest, EscapeOnAQuestionWhoseNoDeletesIsNeitherYesNorNo) {
    const struct {
        const char* name;
        std::function<void(QMessageBox&)> press;
        MsgResult answer;
    } cases[] = {
        {"Yes", [](QMessageBox& b) { b.button(QMessageBox::Yes)->click(); }, MsgResult::Yes},
        {"No", [](QMessageBox& b) { b.button(QMessageBox::No)->click(); }, MsgResult::No},
        {"Escape", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, MsgResult::Cancel},
        {"close box", [](QMessageBox& b) { b.close(); }, MsgResult::Cancel},
        {"Enter", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, MsgResult::Yes},
    };
    for (const auto& c : cases) {
        QStringList visible;
        WhenTheBoxShows([&](QMessageBox& box) {
            for (QAbstractButton* b : box.buttons())
                if (b->isVisible()) visible << b->text();
            c.press(box);
        });
        EXPECT_EQ(AfxMessageBox(QStringLiteral("復元しますか？"), MsgButtons::YesNoEscapeCancels),
                  c.answer)
            << c.name;
        EXPECT_EQ(visible.size(), 2) << c.name << ": " << visible.join(", ").toStdString();
    }
}

// The open form types a name into Qt's own file dialog: one that must exist is refused by the
// dialog itself, one that need not (the chip sheet's) comes back, its suffix added, and no box
// of the dialog's own ("File not found") comes up.
TEST(DialogsTest, AnOpenDialogTakesAMissingNameWhenAskedTo) {
    QTemporaryDir dir;
    for (const bool mustExist : {true, false}) {
        SCOPED_TRACE(mustExist ? "must exist" : "need not exist");
        bool boxShown = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(dir.filePath(QStringLiteral("missing")));
            QTimer::singleShot(0, [&, dialog] {
                // Whatever the dialog put up over itself, and then the dialog, go.
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    boxShown = true;
                    box->reject();
                }
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
            });
            QTest::keyClick(name, Qt::Key_Return);
        });
        CFileDialogRequest request;
        request.title = QStringLiteral("Open Bitmap File");
        request.filter = QStringLiteral("bitmap files(*.bmp) (*.bmp)");
        request.defaultSuffix = QStringLiteral("bmp");
        request.mustExist = mustExist;
        const QString chosen = DialogService().AskFileName(request);
        EXPECT_EQ(boxShown, mustExist);
        EXPECT_EQ(chosen, mustExist ? QString() : dir.filePath(QStringLiteral("missing.bmp")));
    }
}

// A file's name is shown as it is spelt, never read as markup: a link there could be clicked.
TEST(DialogsTest, FileNamesInAMessageAreNeverMarkup) {
    const QString names[] = {
        QStringLiteral("<b>bold</b>.map"),
        QStringLiteral("<a href=\"https://example.invalid/\">village</a>.map"),
        QStringLiteral("<img src=\"/etc/hostname\">.map"),
        QStringLiteral("&lt;x&gt;.map"),
    };
    for (const QString& name : names) {
        const QString text = QStringLiteral("/tmp/%1 を開けませんでした。").arg(name);
        // Makes sure the text is one that Qt would take for rich text by itself; otherwise the row
        // would pass without proving anything.
        ASSERT_TRUE(Qt::mightBeRichText(text)) << name.toStdString();
        // Starts at a value that fails the check below, so a label that is not found cannot pass
        // as plain text.
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        WhenTheBoxShows([&](QMessageBox& box) {
            // This is the object name that Qt gives to the text label inside a QMessageBox.
            if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                format = label->textFormat();
                shown = label->text();
            }
            box.button(QMessageBox::Ok)->click();
        });
        AfxMessageBox(text);
        EXPECT_EQ(format, Qt::PlainText) << name.toStdString();
        EXPECT_EQ(shown, text);
    }
}

}  // namespace
