// The about box and the size dialog come from their templates in the same font, so one
// dialog unit is the same number of pixels in both.
#include "platform/dialog_units.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "gui/app/about_dlg.h"
#include "gui/doc/map_size_dlg.h"
#include "platform/fonts.h"
#include "res/command_ids.h"
#include "res/dialog_layouts.h"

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

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero) {
    const struct {
        int number, numerator, denominator, expected;
    } cases[] = {
        {11, 6, 4, 17},   // 16.5 up, where truncating gives 16
        {7, 6, 4, 11},    // 10.5
        {5, 6, 4, 8},     // 7.5
        {1, 6, 4, 2},     // 1.5
        {3, 5, 4, 4},     // 3.75
        {9, 5, 4, 11},    // 11.25 down
        {7, 13, 8, 11},   // 11.375
        {12, 13, 8, 20},  // 19.5
        {-11, 6, 4, -17},
        {11, -6, 4, -17},
        {-11, 6, -4, 17},
        {0, 6, 4, 0},
        {1000000, 3000, 7, 428571429},  // the product needs more than 32 bits
        {5, 6, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

// Every control of both templates sits at its place and size rounded from dialog units
// (x and width by base x / 4, y and height by base y / 8), whatever font the test machine has.
TEST(DialogUnits, EveryControlAtItsRoundedRectangle) {
    const CDialogUnits units(DialogFont());
    const auto across = [&](int u) { return int(std::lround(u * units.BaseX() / 4.0)); };
    const auto down = [&](int u) { return int(std::lround(u * units.BaseY() / 8.0)); };
    using Placed = std::pair<std::string, std::vector<int>>;
    const auto kindOf = [](ControlKind kind) -> std::string {
        switch (kind) {
            case ControlKind::PushButton:
                return "button";
            case ControlKind::Edit:
                return "edit";
            case ControlKind::GroupBox:
                return "group";
            case ControlKind::Icon:
            case ControlKind::Static:
                return "label";
        }
        return "";
    };
    const auto placed = [](const std::string& kind, const QRect& r) {
        return Placed(kind, {r.x(), r.y(), r.width(), r.height()});
    };

    CAboutDlg about;
    CMapSizeDlg size;
    const struct {
        QDialog* dlg;
        int templateId;
    } dialogs[] = {{&about, IDD_ABOUTBOX}, {&size, IDD_MAP_SIZE}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.templateId);
        const CDialogTemplate& layout = *FindDialogLayout(d.templateId);
        std::vector<Placed> expected;
        for (const CControlTemplate& c : layout.controls) {
            QRect r(across(c.x), down(c.y), across(c.width), down(c.height));
            // An icon keeps its own 32 x 32 pixels at its rounded place.
            if (c.kind == ControlKind::Icon) r.setSize(QSize(32, 32));
            expected.push_back(placed(kindOf(c.kind), r));
        }
        std::vector<Placed> actual;
        for (QWidget* w : d.dlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const char* kind = qobject_cast<QPushButton*>(w) ? "button"
                               : qobject_cast<QLineEdit*>(w) ? "edit"
                               : qobject_cast<QGroupBox*>(w) ? "group"
                               : qobject_cast<QLabel*>(w)    ? "label"
                                                             : nullptr;
            if (kind) actual.push_back(placed(kind, w->geometry()));
        }
        std::sort(expected.begin(), expected.end());
        std::sort(actual.begin(), actual.end());
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(d.dlg->size(), QSize(across(layout.width), down(layout.height)));
    }
}

}  // namespace
