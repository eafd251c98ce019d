// The caption shows the document's title as the file's name spells it.
#include <QWindow>

#include "app_fixture.h"

TEST_F(AppTest, CaptionShowsAFileNameWithQtsModifiedMarkAsItIs) {
    const QString names[] = {"a[*]b.map", "[*][*].map", "[*]"};
    for (const QString& name : names) {
        ASSERT_TRUE(Start(WriteMap(name, 2, 2))) << name.toStdString();
        ASSERT_NE(frame->windowHandle(), nullptr);
        EXPECT_EQ(frame->windowHandle()->title().toStdString(),
                  (name + " - Tessellor").toStdString());
        app.reset();
        FlushDeletes();
    }
}
