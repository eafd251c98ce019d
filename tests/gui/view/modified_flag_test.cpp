// Which operations mark the document modified: every finished edit that changes what Save
// writes, once, when it ends; nothing that leaves the saved map as it was.
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <functional>
#include <vector>

#include "gui/doc/map_resize.h"
#include "gui/doc/map_size_dlg.h"
#include "gui/view/view_fixture.h"
#include "platform/clipboard.h"

namespace {

class ModifiedFlagTest : public ViewTest {
public:
    // For the table's operations.
    using ViewTest::At;
    using ViewTest::Click;
    using ViewTest::dir;
    using ViewTest::doc;
    using ViewTest::Drag;
    using ViewTest::Hover;
    using ViewTest::Move;
    using ViewTest::Press;
    using ViewTest::Release;
    using ViewTest::view;

protected:
    void SetUp() override {
        ViewTest::SetUp();
        QGuiApplication::clipboard()->clear();
        SelectPaletteChips(3, 1, 3, 1);  // chip 11, so every paint changes a cell
        doc->m_modifiedSet = [this](bool modified) { marks.push_back(modified); };
    }

public:
    void Tool(int id) { view->OnCommand(id); }

    // The size dialog answered with these values, OK or Cancel.
    void Resize(uint32_t w, uint32_t h, uint32_t cw, uint32_t ch, bool ok = true) {
        ResizeMap(*doc, nullptr, [=](CMapSizeDlg& dlg) {
            dlg.m_mapX = w;
            dlg.m_mapY = h;
            dlg.m_chipX = cw;
            dlg.m_chipY = ch;
            return ok ? QDialog::Accepted : QDialog::Rejected;
        });
    }

    // A 2 x 2 block of chip 5 on the clipboard, or one of width 0.
    static void PutBlock(uint16_t width) {
        const uint16_t height = 2;
        QByteArray bytes;
        auto put = [&](uint16_t v) {
            bytes.append(char(v & 0xFF));
            bytes.append(char(v >> 8));
        };
        put(width);
        put(height);
        for (int i = 0; i < width * height; ++i) put(5);
        put(0);
        ASSERT_TRUE(SetClipboardMapBlock(bytes));
    }

    std::vector<bool> marks;  // every SetModifiedFlag, in order
};

struct FlagCase {
    const char* name;
    std::function<void(ModifiedFlagTest&)> before;  // run before the listening starts
    std::function<void(ModifiedFlagTest&)> op;
    bool marks;
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class FlagTableTest : public ModifiedFlagTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagTableTest, OnlyAFinishedEditMarksTheDocumentAndOnlyOnce) {
    const FlagCase& c = GetParam();
    if (c.before) c.before(*this);
    // As after a save: the work so far is on disk.
    doc->SetModifiedFlag(false);
    marks.clear();

    c.op(*this);
    EXPECT_EQ(doc->IsModified(), c.marks);
    EXPECT_EQ(marks, c.marks ? std::vector<bool>{true} : std::vector<bool>{});
}

using T = ModifiedFlagTest;

// A stroke already finished and saved, for the undo cases.
void PaintedAndSaved(T& t) { t.Click(t.At(2, 2)); }

INSTANTIATE_TEST_SUITE_P(
    Operations, FlagTableTest,
    ::testing::Values(
        FlagCase{"pen_click", nullptr, [](T& t) { t.Click(t.At(2, 2)); }, true},
        FlagCase{"pen_stroke", nullptr,
                 [](T& t) {
                     t.Press(t.At(2, 2));
                     t.Move(t.At(3, 2));
                     t.Move(t.At(4, 3));
                     t.Release(t.At(4, 3));
                 },
                 true},
        FlagCase{"line", nullptr,
                 [](T& t) {
                     t.Tool(ID_TOOL_LINE);
                     t.Drag(t.At(1, 1), t.At(5, 3));
                 },
                 true},
        FlagCase{"rectangle", nullptr,
                 [](T& t) {
                     t.Tool(ID_TOOL_RECT);
                     t.Drag(t.At(1, 1), t.At(5, 3));
                 },
                 true},
        FlagCase{"paste", nullptr,
                 [](T& t) {
                     T::PutBlock(2);
                     t.Hover(t.At(3, 3));
                     t.view->OnCommand(ID_EDIT_PASTE);
                 },
                 true},
        FlagCase{"undo_of_a_stroke", PaintedAndSaved, [](T& t) { t.view->OnCommand(ID_EDIT_UNDO); },
                 true},
        FlagCase{"map_width", nullptr, [](T& t) { t.Resize(20, 16, 16, 16); }, true},
        FlagCase{"map_height", nullptr, [](T& t) { t.Resize(16, 3, 16, 16); }, true},

        FlagCase{"select_drag", nullptr,
                 [](T& t) {
                     t.Tool(ID_TOOL_SELECT);
                     t.Drag(t.At(1, 1), t.At(5, 3));
                 },
                 false},
        FlagCase{"tool_command", nullptr, [](T& t) { t.Tool(ID_TOOL_RECT); }, false},
        FlagCase{"right_click_pick", nullptr,
                 [](T& t) {
                     t.doc->SetCell(2, 2, 9);
                     t.Press(t.At(2, 2), Qt::RightButton);
                 },
                 false},
        FlagCase{"hover", nullptr, [](T& t) { t.Hover(t.At(6, 6)); }, false},
        FlagCase{"copy", nullptr, [](T& t) { t.view->OnCommand(ID_EDIT_COPY); }, false},
        FlagCase{"cut_message", nullptr, [](T& t) { t.view->OnCommand(ID_EDIT_CUT); }, false},
        FlagCase{"paste_without_a_block", nullptr, [](T& t) { t.view->OnCommand(ID_EDIT_PASTE); },
                 false},
        FlagCase{"paste_of_an_empty_block", nullptr,
                 [](T& t) {
                     T::PutBlock(0);
                     t.view->OnCommand(ID_EDIT_PASTE);
                 },
                 false},
        FlagCase{"chip_sheet_load", nullptr,
                 [](T& t) { t.view->LoadChipBitmap(WriteChipSheet(t.dir.path(), 4, 4)); }, false},
        FlagCase{"chip_size_alone", nullptr, [](T& t) { t.Resize(16, 16, 32, 8); }, false},
        FlagCase{"resize_cancelled", nullptr, [](T& t) { t.Resize(20, 3, 16, 16, false); }, false},
        FlagCase{"undo_with_nothing_to_undo", nullptr,
                 [](T& t) { t.view->OnCommand(ID_EDIT_UNDO); }, false},
        // Columns 20 to 22 lie right of W = 16: the rectangle fills nothing.
        FlagCase{"rectangle_off_the_map", nullptr,
                 [](T& t) {
                     t.Tool(ID_TOOL_RECT);
                     t.Drag(t.At(20, 1), t.At(22, 3));
                 },
                 false},
        FlagCase{"undo_of_an_empty_step", nullptr,
                 [](T& t) {
                     t.Tool(ID_TOOL_RECT);
                     t.Drag(t.At(20, 1), t.At(22, 3));
                     t.view->OnCommand(ID_EDIT_UNDO);
                 },
                 false}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST_F(ModifiedFlagTest, AStrokeIsMarkedWhenItsButtonComesUpNotWhileItIsDrawn) {
    Press(At(2, 2));
    Move(At(3, 2));
    Move(At(4, 2));
    EXPECT_TRUE(marks.empty());
    EXPECT_FALSE(doc->IsModified());
    Release(At(4, 2));
    EXPECT_EQ(marks, std::vector<bool>{true});
}

// The drag goes on (the view does not capture the mouse), but the cells already written must
// not be lost to a command chosen before the button comes down over the view again.
TEST_F(ModifiedFlagTest, AStrokeReleasedOutsideTheViewIsMarkedAndGoesOn) {
    Press(At(2, 2));
    Move(At(3, 2));
    Release(QPoint(-5, -5));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(view->m_buttonDown);
    EXPECT_EQ(marks, std::vector<bool>{true});
}

// A pen stroke that was switched to the select tool mid-drag still wrote its cells.
TEST_F(ModifiedFlagTest, AStrokeEndedUnderAnotherToolIsStillMarked) {
    Press(At(2, 2));
    Move(At(3, 2));
    Tool(ID_TOOL_SELECT);
    Move(At(4, 2));
    Release(At(4, 2));
    EXPECT_EQ(doc->Cell(3, 2), doc->SelectedChip());
    EXPECT_EQ(marks, std::vector<bool>{true});
}

}  // namespace
