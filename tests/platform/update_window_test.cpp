// A window shown and then updated has been painted when the update returns, as start-up relies
// on to paint the main frame before it makes the palette.
#include "platform/update_window.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

class CPaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(UpdateWindowTest, PaintsAShownWindowAndItsPendingUpdatesBeforeReturning) {
    CPaintCounter window;
    window.resize(120, 80);
    window.show();
    ASSERT_EQ(window.paints, 0);
    UpdateWindow(&window);
    EXPECT_EQ(window.paints, 1);

    window.update();
    UpdateWindow(&window);
    EXPECT_EQ(window.paints, 2);
    UpdateWindow(&window);
    EXPECT_EQ(window.paints, 2) << "nothing pending, nothing painted";
}

TEST(UpdateWindowTest, LeavesAHiddenWindowUnpainted) {
    CPaintCounter window;
    window.resize(120, 80);
    UpdateWindow(&window);
    EXPECT_EQ(window.paints, 0);
}

}  // namespace
