// Copy, paste and cut through the view's commands and the real (in-process) clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <vector>

#include "gui/view/view_fixture.h"
#include "platform/clipboard.h"

namespace {

// Lays out a block as the clipboard carries it: width, height, the cells row by row, then a
// closing zero, each as 16 bits with the low byte first. Block(1, 1, {42}) gives the 8 bytes 01 00
// 01 00 2A 00 00 00. The cell count is not held against w * h, so a bad block can claim more than
// it brings.
QByteArray Block(uint16_t w, uint16_t h, const std::vector<uint16_t>& cells) {
    QByteArray bytes;
    auto put = [&](uint16_t v) {
        bytes.append(char(v & 0xFF));
        bytes.append(char(v >> 8));
    };
    put(w);
    put(h);
    for (uint16_t v : cells) put(v);
    put(0);
    return bytes;
}

// Empty both when the clipboard holds nothing and when its data lacks the block format.
QByteArray ClipboardBytes() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(QString::fromLatin1(CF_MAPBLOCK_MIME)) : QByteArray();
}

void PutOnClipboard(const QByteArray& bytes) {
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(CF_MAPBLOCK_MIME), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

class BlockCommandTest : public ViewTest {
protected:
    // The clipboard is shared by the whole process and could otherwise carry a block from one test
    // into the next. The cells filled here run from 0 to 16 both ways, and since y stays below
    // 100, a value such as 302 can mean only x 3, y 2.
    void SetUp() override {
        ViewTest::SetUp();
        QGuiApplication::clipboard()->clear();
        // Every cell names its own place, so a block shows where it came from.
        for (uint32_t x = 0; x <= 16; ++x)
            for (uint32_t y = 0; y <= 16; ++y) doc->SetCell(x, y, uint16_t(100 * x + y));
    }
    void SelectWithTool(QPoint from, QPoint to) {
        view->OnCommand(ID_TOOL_SELECT);
        Drag(At(from.x(), from.y()), At(to.x(), to.y()));
    }
};

TEST_F(BlockCommandTest, CopyPutsTheSelectedCellsRowByRow) {
    // Dragged from right to left: the block must still start at the top left corner, so its first
    // row is 102, 202, 302 and the next one starts with 103.
    SelectWithTool({3, 2}, {1, 5});
    view->OnCommand(ID_EDIT_COPY);
    std::vector<uint16_t> cells;
    for (uint16_t y = 2; y <= 5; ++y)
        for (uint16_t x = 1; x <= 3; ++x) cells.push_back(uint16_t(100 * x + y));
    const QByteArray expected = Block(3, 4, cells);
    // Two size words, 12 cells and the closing zero: 15 words of 2 bytes.
    EXPECT_EQ(expected.size(), 30);
    EXPECT_EQ(ClipboardBytes(), expected);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->formats(), QStringList{QString::fromLatin1(CF_MAPBLOCK_MIME)});
}

TEST_F(BlockCommandTest, CopyCutsTheFarEdgeAtTheMapAndSkipsASelectionPastIt) {
    // The drag starts at column 20, past the map's last column 16, so columns 10 to 16 remain: 7
    // cells with the values 1003 to 1603.
    SelectWithTool({20, 3}, {10, 3});
    view->OnCommand(ID_EDIT_COPY);
    std::vector<uint16_t> cells;
    for (uint16_t x = 10; x <= 16; ++x) cells.push_back(uint16_t(100 * x + 3));
    EXPECT_EQ(ClipboardBytes(), Block(7, 1, cells));

    // The text is a marker: copying a selection that lies wholly outside the map must leave the
    // clipboard as it was, without a message.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    SelectWithTool({18, 2}, {20, 4});
    view->OnCommand(ID_EDIT_COPY);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep me"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(BlockCommandTest, PasteWritesAtTheCellUnderTheMouseAsOneAction) {
    PutOnClipboard(Block(2, 3, {1, 2, 3, 4, 5, 6}));
    Hover(At(5, 6));
    view->OnCommand(ID_EDIT_PASTE);
    EXPECT_EQ(doc->Cell(5, 6), 1);
    EXPECT_EQ(doc->Cell(6, 6), 2);
    EXPECT_EQ(doc->Cell(5, 7), 3);
    EXPECT_EQ(doc->Cell(6, 8), 6);
    EXPECT_EQ(doc->Cell(7, 6), 706);
    EXPECT_EQ(doc->Cell(5, 9), 509);
    EXPECT_EQ(CellColourOnScreen(Shot(), 6, 7), Rgb(ChipColour(4)));
    EXPECT_EQ(g_history.size(), 1u);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ClipboardBytes(), Block(2, 3, {1, 2, 3, 4, 5, 6}));  // paste leaves it there

    // One undo takes the whole block back, one redo puts it back.
    doc->SetModifiedFlag(false);
    view->OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    for (uint32_t x = 5; x <= 6; ++x)
        for (uint32_t y = 6; y <= 8; ++y) EXPECT_EQ(doc->Cell(x, y), 100 * x + y) << x << "," << y;
    // The flag was cleared before the undo, so this shows that undoing marks the document as
    // modified by itself.
    EXPECT_TRUE(doc->IsModified());
    view->OnCommand(ID_EDIT_REDO);
    EXPECT_EQ(doc->Cell(5, 6), 1);
    EXPECT_EQ(doc->Cell(6, 8), 6);
    EXPECT_EQ(doc->Cell(7, 6), 706);
}

// Nothing written, nothing recorded: a block that reaches no cell adds no step to undo.
TEST_F(BlockCommandTest, APasteThatWritesNoCellAddsNoAction) {
    PutOnClipboard(Block(0, 3, {}));
    Hover(At(5, 6));
    view->OnCommand(ID_EDIT_PASTE);
    EXPECT_TRUE(g_history.empty());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(BlockCommandTest, CopyThenPasteOverItsOwnCornerChangesNothing) {
    SelectWithTool({2, 2}, {6, 5});
    view->OnCommand(ID_EDIT_COPY);
    Hover(At(2, 2));
    view->OnCommand(ID_EDIT_PASTE);
    for (uint32_t x = 0; x <= 16; ++x)
        for (uint32_t y = 0; y <= 16; ++y) ASSERT_EQ(doc->Cell(x, y), 100 * x + y);

    Hover(At(10, 11));
    view->OnCommand(ID_EDIT_PASTE);
    // The copied corner (2, 2) now lies at (10, 11): cell (12, 13) has i = 2 and j = 2 and holds
    // 404.
    for (uint32_t i = 0; i < 5; ++i)
        for (uint32_t j = 0; j < 4; ++j)
            EXPECT_EQ(doc->Cell(10 + i, 11 + j), 100 * (2 + i) + 2 + j);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(BlockCommandTest, PasteIgnoresAClipboardWithoutABlock) {
    QGuiApplication::clipboard()->setText(QStringLiteral("just text"));
    Hover(At(1, 1));
    view->OnCommand(ID_EDIT_PASTE);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(doc->Cell(1, 1), 101);
}

struct BadBlock {
    const char* name;
    QByteArray bytes;
};
// googletest finds this by its name and prints the case's name on failure in place of its raw
// bytes.
void PrintTo(const BadBlock& c, std::ostream* os) { *os << c.name; }

class BadBlockTest : public BlockCommandTest, public ::testing::WithParamInterface<BadBlock> {};

// claims_more_cells announces 100 cells and brings 8. too_large brings bytes for all its 1,100,000
// cells, so it has to be refused for its size alone. An empty entry under the block format gets
// the message, while a clipboard holding just text is ignored silently.
TEST_P(BadBlockTest, ABlockThatCannotBeReadWritesNothing) {
    PutOnClipboard(GetParam().bytes);
    Hover(At(1, 1));
    view->OnCommand(ID_EDIT_PASTE);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("GlobalBuffer == NULL")});
    for (uint32_t x = 0; x <= 16; ++x)
        for (uint32_t y = 0; y <= 16; ++y) ASSERT_EQ(doc->Cell(x, y), 100 * x + y);
}

// Another program's data under the block's format: sizes that lie, or nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Foreign, BadBlockTest,
    ::testing::Values(BadBlock{"claims_more_cells", Block(10, 10, {7, 7, 7, 7, 7, 7, 7, 7})},
                      BadBlock{"header_cut", QByteArray("\x01", 1)},
                      BadBlock{"too_large", Block(1100, 1000, {}) + QByteArray(2 * 1100 * 1000, 1)},
                      BadBlock{"empty", QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockCommandTest, AnEmptyBlockWritesNoCell) {
    PutOnClipboard(Block(0, 5, {}));
    Hover(At(1, 1));
    view->OnCommand(ID_EDIT_PASTE);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(doc->Cell(1, 1), 101);
}

TEST_F(BlockCommandTest, PasteAtTheGridEdgeDropsWhatFallsOutside) {
    std::vector<uint16_t> cells(5 * 5);
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = uint16_t(1000 + i);
    PutOnClipboard(Block(5, 5, cells));
    // Cells are 16 pixels wide and high: 16323 / 16 gives column 1020 and 16351 / 16 gives row
    // 1021.
    view->m_lastMouse = QPoint(1020 * 16 + 3, 1021 * 16 + 15);  // over cell (1020, 1021)
    view->OnCommand(ID_EDIT_PASTE);
    // The values count up row by row, 5 to a row, so (1022, 1022) has i = 2 and j = 1 and gets
    // 1007.
    for (uint32_t i = 0; i < 3; ++i)
        for (uint32_t j = 0; j < 2; ++j) EXPECT_EQ(doc->Cell(1020 + i, 1021 + j), 1000 + i + 5 * j);
    // Nothing wrapped into the top of the next columns.
    for (uint32_t x = 1020; x <= 1022; ++x)
        for (uint32_t y = 0; y < 4; ++y) EXPECT_EQ(doc->Cell(x, y), 0u) << x << "," << y;
    for (uint32_t y = 0; y <= 16; ++y) EXPECT_EQ(doc->Cell(0, y), y);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The block holding 42 is a marker: cutting shows its message but neither replaces the clipboard
// nor clears the selected cells.
TEST_F(BlockCommandTest, CutOnlySaysSo) {
    PutOnClipboard(Block(1, 1, {42}));
    SelectWithTool({1, 1}, {2, 2});
    view->OnCommand(ID_EDIT_CUT);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("OnEditCut")});
    EXPECT_EQ(ClipboardBytes(), Block(1, 1, {42}));
    EXPECT_EQ(doc->Cell(1, 1), 101);
}

}  // namespace
