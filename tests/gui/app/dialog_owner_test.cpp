// The about box and the map size dialog are made without a parent; they still open owned by
// the main frame, modal and centred over it, wherever the frame stands on the screen.
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app_fixture.h"
#include "res/command_ids.h"

namespace {

struct OpenedDialog {
    QString title;
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    bool modal = false;
    QRect geometry;
};

// Runs the command and notes the modal dialog it opens, then cancels that dialog.
OpenedDialog RunAndCancel(CCommandRouter& router, int id) {
    OpenedDialog seen;
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen.title = dialog->windowTitle();
        seen.parent = dialog->parentWidget();
        seen.transientParent = dialog->windowHandle()->transientParent();
        seen.modal = dialog->isModal();
        seen.geometry = dialog->frameGeometry();
        dialog->reject();
    });
    router.Execute(id);
    return seen;
}

TEST_F(AppTest, DialogsMadeWithoutParentOpenOwnedByTheFrameAndCentredOverIt) {
    ASSERT_TRUE(Start());
    // Away from the screen's middle, so a dialog centred on the screen would show it.
    const QRect screen = frame->screen()->availableGeometry();
    frame->setGeometry(QRect(screen.topLeft() + QPoint(30, 20), QSize(420, 320)));
    QApplication::processEvents();
    ASSERT_GT((frame->frameGeometry().center() - screen.center()).manhattanLength(), 100);

    struct Case {
        int id;
        const char* title;
    };
    for (const Case& c :
         {Case{ID_APP_ABOUT, "Tessellorのﾊﾞｰｼﾞｮﾝ情報"}, Case{ID_MAP_RESIZE, "ﾀﾞｲｱﾛｸﾞ"}}) {
        const OpenedDialog seen = RunAndCancel(Router(), c.id);
        EXPECT_EQ(seen.title, QString::fromUtf8(c.title)) << c.id;
        EXPECT_EQ(seen.parent, frame.data()) << c.id;
        EXPECT_EQ(seen.transientParent, frame->windowHandle()) << c.id;
        EXPECT_TRUE(seen.modal) << c.id;
        const QPoint off = seen.geometry.center() - frame->frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 2) << c.id << " off by " << off.x() << "," << off.y();
    }
}

}  // namespace
