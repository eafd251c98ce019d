// After any sequence of paints the window shows exactly what a full repaint of the current map
// shows: a clipped paint keeps the whole selection frame, a grown window no earlier paint.
#include "gui/view/view_fixture.h"

namespace {

class StalePaintTest : public ViewTest {
protected:
    void SetMapSize(uint32_t w, uint32_t h) {
        doc->m_mapWidth = w;
        doc->m_mapHeight = h;
        // As the map size dialog does when it closes.
        view->OnInitialUpdate();
        view->InvalidateAll(true);
        QApplication::processEvents();
    }
    void Paint(uint32_t value) {
        for (uint32_t x = 0; x <= doc->m_mapWidth; ++x)
            for (uint32_t y = 0; y <= doc->m_mapHeight; ++y)
                doc->SetCell(x, y, uint16_t((x * 5 + y * 3 + value) % 64));
    }
    // The first window pixel where `shot` differs from a full repaint with erasing, or "".
    std::string DifferenceFromFullRepaint(const QImage& shot) {
        view->InvalidateAll(true);
        const QImage full = Shot();
        if (full.size() != shot.size()) return "sizes differ";
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                if (Rgb(full.pixel(x, y)) != Rgb(shot.pixel(x, y)))
                    return std::to_string(x) + "," + std::to_string(y);
        return "";
    }
};

TEST_F(StalePaintTest, TheSelectionFrameIsWholeAfterAClippedPaint) {
    SetMapSize(30, 30);
    view->OnCommand(ID_TOOL_SELECT);
    Drag(At(2, 2), At(9, 6));
    view->OnCommand(ID_TOOL_PEN);
    Click(At(12, 12));
    view->OnCommand(ID_EDIT_UNDO);
    Shot();  // the frame is gone with the pen's full repaint
    view->OnCommand(ID_TOOL_SELECT);
    Hover(At(12, 12));
    Hover(At(14, 12));
    const QImage shot = Shot();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) red += Rgb(shot.pixel(x, y)) == 0xFF0A0A;
    EXPECT_GT(red, 0);
    EXPECT_EQ(DifferenceFromFullRepaint(shot), "");
}

TEST_F(StalePaintTest, AGrownWindowShowsNothingOfAnEarlierMap) {
    struct Case {
        const char* name;
        QSize small;
    };
    for (const Case& c : {Case{"both ways", QSize(150, 120)}, Case{"wider only", QSize(150, 300)},
                          Case{"taller only", QSize(400, 100)}}) {
        view->resize(400, 300);
        SetMapSize(40, 40);
        Paint(1);
        view->InvalidateAll(true);
        Shot();
        view->resize(c.small);
        Shot();
        SetMapSize(5, 4);  // 96 x 80 pixels, smaller than the small window
        Paint(2);
        view->InvalidateAll(false);
        Shot();
        view->resize(400, 300);
        EXPECT_EQ(DifferenceFromFullRepaint(Shot()), "") << c.name;
    }
}

}  // namespace
