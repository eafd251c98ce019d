/*
 * Drives the map size dialog with key and mouse events and checks its edits, its fields and the
 * messages it raises. The fixture fills the four fields before opening, since opening copies them
 * into the edits. OK copies them back only if every edit passes, while a refusal or Cancel leaves
 * the fields alone. The refusal tests pair each edit with each bad text to pin down which edit is
 * reported first.
 */
#include "gui/doc/map_size_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>

#include "support/scripted_dialogs.h"

namespace {

// Expected for text that is an integer but lies outside 1 to 1000. Text that is no integer gets
// the other message.
const QString RANGE_MESSAGE = "1 から 1000 までの整数を入力してください。";
const QString NUMBER_MESSAGE = "整数を入力してください。";

// Finds a button by its exact caption and gives nullptr if there is none, so a changed caption
// shows up as a failed lookup.
QPushButton* Button(CMapSizeDlg& dlg, const QString& text) {
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// The dialog shown without a modal loop, so the test drives it like a user.
class MapSizeDlgTest : public ::testing::Test {
protected:
    // The four start values all differ, so two swapped fields can't go unnoticed.
    void SetUp() override {
        dlg.m_chipX = 5;
        dlg.m_chipY = 6;
        dlg.m_mapX = 7;
        dlg.m_mapY = 8;
        dlg.open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        ok = Button(dlg, "OK");
        ASSERT_NE(ok, nullptr);
    }
    // In the order the exchange checks them.
    std::array<QLineEdit*, 4> Edits() {
        return {dlg.m_editChipX, dlg.m_editChipY, dlg.m_editMapX, dlg.m_editMapY};
    }
    // Clears the edit with its own key press, because typing an empty text sends no keys and would
    // leave the old content. Real key events also pass through any input filter on the edit, which
    // setText would bypass.
    void Type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    ScriptedDialogs dialogs;
    CMapSizeDlg dlg;
    QPushButton* ok = nullptr;
};

TEST_F(MapSizeDlgTest, OpensWithTheFieldsInTheirEdits) {
    EXPECT_EQ(dlg.windowTitle(), "ﾀﾞｲｱﾛｸﾞ");
    EXPECT_EQ(dlg.m_editChipX->text(), "5");
    EXPECT_EQ(dlg.m_editChipY->text(), "6");
    EXPECT_EQ(dlg.m_editMapX->text(), "7");
    EXPECT_EQ(dlg.m_editMapY->text(), "8");
    // As the default button, OK is also what Enter presses.
    EXPECT_TRUE(ok->isDefault());
    EXPECT_NE(Button(dlg, "ｷｬﾝｾﾙ"), nullptr);
}

TEST_F(MapSizeDlgTest, LaidOutInTemplateOrder) {
    // Map fields above the chip fields, x left of y, buttons to the right of them all.
    EXPECT_LT(dlg.m_editMapX->geometry().bottom(), dlg.m_editChipX->geometry().top());
    EXPECT_LT(dlg.m_editMapX->geometry().right(), dlg.m_editMapY->geometry().left());
    EXPECT_LT(dlg.m_editMapY->geometry().right(), ok->geometry().left());
    EXPECT_TRUE(dlg.rect().contains(Button(dlg, "ｷｬﾝｾﾙ")->geometry()));
    // The group frames lie below the labels they surround.
    for (QLabel* label : dlg.findChildren<QLabel*>())
        EXPECT_EQ(dlg.childAt(label->geometry().center()), label) << label->text().toStdString();
}

// Tab visits the tab stops in template order, skips the labels and frames, and comes back
// round to OK.
TEST_F(MapSizeDlgTest, TabWalksTheTabStopsInTemplateOrder) {
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // walk has to wait for activation.
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // OK stands at both ends so that the last step checks the wrap-around. The map edits come
    // before the chip edits here, the reverse of the order in Edits().
    const std::array<QWidget*, 7> chain = {
        ok, Button(dlg, "ｷｬﾝｾﾙ"), dlg.m_editMapX, dlg.m_editMapY, dlg.m_editChipX, dlg.m_editChipY,
        ok};
    ok->setFocus(Qt::TabFocusReason);
    for (size_t i = 1; i < chain.size(); ++i) {
        // The key goes to whichever widget has the focus now, so after one wrong stop the later
        // steps are likely to fail as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), chain[i]) << "tab stop " << i;
    }
}

TEST_F(MapSizeDlgTest, OkCopiesTheEditsIntoTheFields) {
    Type(dlg.m_editChipX, "32");
    // Spaces around the number are accepted: " 24 " arrives as 24. The two map values below are
    // the limits 1000 and 1, both still valid.
    Type(dlg.m_editChipY, " 24 ");
    Type(dlg.m_editMapX, "1000");
    Type(dlg.m_editMapY, "1");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_chipX, 32u);
    EXPECT_EQ(dlg.m_chipY, 24u);
    EXPECT_EQ(dlg.m_mapX, 1000u);
    EXPECT_EQ(dlg.m_mapY, 1u);
}

TEST_F(MapSizeDlgTest, CancelKeepsTheFields) {
    Type(dlg.m_editMapX, "99");
    QTest::mouseClick(Button(dlg, "ｷｬﾝｾﾙ"), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Still the start value from SetUp, although the edit reads 99.
    EXPECT_EQ(dlg.m_mapX, 7u);
}

// A bad text and the message it must bring up.
struct Refusal {
    const char* text;
    QString message;
};

// The int is an index into Edits(), the position of the edit that gets the bad text.
class MapSizeRefusalTest : public MapSizeDlgTest,
                           public ::testing::WithParamInterface<std::tuple<int, Refusal>> {};

TEST_P(MapSizeRefusalTest, FirstOffendingEditTakesTheFocus) {
    const auto [offender, refusal] = GetParam();
    std::array<QLineEdit*, 4> edits = Edits();
    // Every edit after the offender is wrong too: only the first one may speak.
    for (int i = 0; i < 4; ++i) Type(edits[i], i < offender ? "10" : "abc");
    // Replaces the "abc" just typed there. With offender 2 the edits end up as "10", "10", the
    // refused text and "abc".
    Type(edits[offender], refusal.text);
    dlg.activateWindow();
    QTest::mouseClick(ok, Qt::LeftButton);

    // Comparing the whole list also proves that no second message followed.
    EXPECT_EQ(dialogs.messages, QStringList{refusal.message});
    EXPECT_TRUE(dlg.isVisible());
    // Asks the dialog for its own focus child, which is known even while the window is inactive.
    EXPECT_EQ(dlg.focusWidget(), edits[offender]);
    // The whole text is selected, so the user's next key replaces it. For the empty text both
    // sides are empty.
    EXPECT_EQ(edits[offender]->selectedText(), refusal.text);
    // No field is written until all edits pass: with offender 3 the first edit holds a valid 10,
    // yet m_chipX stays 5.
    EXPECT_EQ(dlg.m_chipX, 5u);
    EXPECT_EQ(dlg.m_mapY, 8u);
}

// Test names may hold only letters, digits and underscores and must be unique, so other characters
// become '_' and an empty text becomes "empty". For example, edit 2 with "-1" gives "MapX__1" and
// with "1.5" gives "MapX_1_5". The cast keeps isalnum from getting a negative value.
std::string RefusalName(const ::testing::TestParamInfo<MapSizeRefusalTest::ParamType>& info) {
    static const char* const edits[] = {"ChipX", "ChipY", "MapX", "MapY"};
    std::string text = std::get<1>(info.param).text;
    for (char& ch : text)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return std::string(edits[std::get<0>(info.param)]) + "_" + (text.empty() ? "empty" : text);
}

// Four edits times seven texts make 28 tests. The long row of nines doesn't fit a 64-bit integer,
// yet it must count as out of range and not as text that is no number.
INSTANTIATE_TEST_SUITE_P(EachEditInOrder, MapSizeRefusalTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3),
                                            ::testing::Values(Refusal{"0", RANGE_MESSAGE},
                                                              Refusal{"1001", RANGE_MESSAGE},
                                                              Refusal{"-1", RANGE_MESSAGE},
                                                              Refusal{"99999999999999999999",
                                                                      RANGE_MESSAGE},
                                                              Refusal{"abc", NUMBER_MESSAGE},
                                                              Refusal{"", NUMBER_MESSAGE},
                                                              Refusal{"1.5", NUMBER_MESSAGE})),
                         RefusalName);

}  // namespace
