// The about box and the size dialog come from their templates in the same font, so one
// dialog unit is the same number of pixels in both.
#include "platform/dialog_units.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "gui/app/about_dlg.h"
#include "gui/doc/map_size_dlg.h"
#include "platform/fonts.h"

namespace {

QPushButton* OkOf(QDialog& dlg) {
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->text() == "OK") return b;
    return nullptr;
}

TEST(DialogUnits, BothDialogsUseOneRule) {
    CAboutDlg about;
    CMapSizeDlg size;
    const CDialogUnits units(DialogFont());
    // Each template's OK button is 50 x 14 dialog units, and each dialog is sized to its
    // template: 235 x 55 and 187 x 93.
    const struct {
        QDialog* dlg;
        QSize box;
    } cases[] = {{&about, {235, 55}}, {&size, {187, 93}}};
    for (const auto& c : cases) {
        QPushButton* ok = OkOf(*c.dlg);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->size(), units.ToPixels(0, 0, 50, 14).size());
        EXPECT_EQ(c.dlg->size(), QSize(units.X(c.box.width()), units.Y(c.box.height())));
    }
    EXPECT_EQ(OkOf(about)->size(), OkOf(size)->size());
}

// The rule is the dialog manager's: the average width of the Latin letters, so a wider font
// gives wider units, and a unit is never zero pixels.
TEST(DialogUnits, FollowTheFont) {
    QFont small = DialogFont();
    small.setPixelSize(8);
    QFont large = DialogFont();
    large.setPixelSize(24);
    const CDialogUnits a(small), b(large);
    EXPECT_LT(a.X(100), b.X(100));
    EXPECT_LT(a.Y(100), b.Y(100));
    QFont tiny = DialogFont();
    tiny.setPixelSize(1);
    EXPECT_GE(CDialogUnits(tiny).X(4), 1);
    EXPECT_GE(CDialogUnits(tiny).Y(8), 1);
}

}  // namespace
