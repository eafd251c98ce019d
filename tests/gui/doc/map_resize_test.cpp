/*
 * Runs ResizeMap with a callback in the place of the modal loop: it opens the dialog, edits the
 * texts, accepts or rejects, and hands back the result. The tests then compare the document's
 * sizes and the scroll extent of a real view. The view learns of a new size only through the hook
 * in the recording windows, which lays it out again.
 */
#include "gui/doc/map_resize.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "core/doc/tessellor_doc.h"
#include "gui/doc/map_size_dlg.h"
#include "gui/doc/recording_windows.h"
#include "gui/view/tessellor_view.h"
#include "support/scripted_dialogs.h"

namespace {

class MapResizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A marker cell, read again after the resize to show that the cells stay where they were.
        doc->SetCell(12, 3, 9);
        view = std::make_unique<CTessellorView>(doc.get());
        // The view must be narrower than the map, or the scroll maximum is 0 and ExtentX gives
        // just the viewport width.
        view->resize(200, 150);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->OnInitialUpdate();
        windows.m_onSizeChanged = [this] { view->OnInitialUpdate(); };
    }
    int ExtentX() const {
        return view->horizontalScrollBar()->maximum() + view->viewport()->width();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
    // Declared after doc, so the view is destroyed before the document it points to.
    std::unique_ptr<CTessellorView> view;
    CRecordingWindows windows;
};

TEST_F(MapResizeTest, OkWritesTheFourValuesAndLaysTheViewOutAgain) {
    ResizeMap(*doc, &windows, [](CMapSizeDlg& dlg) {
        // The dialog starts from the document's values.
        dlg.open();
        EXPECT_EQ(dlg.m_editMapX->text(), "16");
        EXPECT_EQ(dlg.m_editChipY->text(), "16");
        dlg.m_editMapX->setText("100");
        dlg.m_editMapY->setText("4");
        dlg.m_editChipX->setText("32");
        dlg.m_editChipY->setText("8");
        dlg.accept();
        return dlg.result();
    });
    EXPECT_EQ(doc->m_mapWidth, 100u);
    EXPECT_EQ(doc->m_mapHeight, 4u);
    EXPECT_EQ(doc->m_chipWidth, 32u);
    EXPECT_EQ(doc->m_chipHeight, 8u);
    // The extent is one column wider than the map: 101 * 32 = 3232 pixels for 100 columns.
    EXPECT_EQ(ExtentX(), 101 * 32);
    EXPECT_EQ(doc->Cell(12, 3), 9);  // no cell moves
}

TEST_F(MapResizeTest, CancelKeepsTheValuesButStillLaysTheViewOut) {
    // A plain assignment notifies nobody, so the extent of 51 * 16 = 816 below can only come from
    // the layout that follows Cancel.
    doc->m_mapWidth = 50;  // changed behind the view's back
    ResizeMap(*doc, &windows, [](CMapSizeDlg& dlg) {
        dlg.open();
        dlg.m_editMapX->setText("3");
        dlg.reject();
        return dlg.result();
    });
    EXPECT_EQ(doc->m_mapWidth, 50u);
    EXPECT_EQ(doc->m_chipWidth, 16u);
    EXPECT_EQ(windows.m_calls, QStringList{"size"});
    EXPECT_EQ(ExtentX(), 51 * 16);
}

TEST_F(MapResizeTest, LargestMapWalksInsideTheGrid) {
    // Passes no windows at all, so this also checks that ResizeMap works without anyone to notify.
    ResizeMap(*doc, nullptr, [](CMapSizeDlg& dlg) {
        dlg.open();
        dlg.m_editMapX->setText("1000");
        dlg.m_editMapY->setText("1000");
        dlg.accept();
        return dlg.result();
    });
    EXPECT_EQ(doc->m_mapWidth, 1000u);
    EXPECT_EQ(doc->m_mapHeight, 1000u);
}

}  // namespace
