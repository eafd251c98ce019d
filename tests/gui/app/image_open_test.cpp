// A chip sheet dropped on the main frame, or chosen in Open, is not taken for a map of absurd
// size: the message says it is an image and where chip sheets are loaded.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <memory>

#include "app_fixture.h"
#include "core/doc/tessellor_doc.h"

namespace {

// Sends the drop only when the enter was accepted, as in a real drag, and returns true only when
// both were. sendEvent delivers at once, so the data on the stack outlives its use by both events.
bool DropOn(QWidget* target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

TEST_F(AppTest, DroppedImageIsRefusedAsAnImageNotAMap) {
    const QString map = WriteMap("kept.map", 2, 2);
    ASSERT_TRUE(Start({map}));
    QImage sheet(64, 32, QImage::Format_RGB32);
    sheet.fill(0xff336699);
    for (const char* format : {"BMP", "PNG"}) {
        // Only the name is lower-cased, giving chips.bmp and chips.png; the folder's path keeps
        // its case.
        const QString path = dir.filePath(QStringLiteral("chips.%1").arg(format).toLower());
        ASSERT_TRUE(sheet.save(path, format));
        // Without this the PNG round would count the BMP round's message too and find 2.
        dialogs.messages.clear();
        // The frame takes the drop even though the image is then refused; the refusal shows only
        // in the message.
        ASSERT_TRUE(DropOn(frame, path)) << format;
        ASSERT_EQ(dialogs.messages.size(), 1) << format;
        const QString& message = dialogs.messages[0];
        EXPECT_TRUE(message.startsWith(QDir::toNativeSeparators(path) + " を開けませんでした。"))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("画像ファイル (%1)").arg(format)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("チップの読み込み"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("大きすぎ"))) << message.toStdString();
        // The title and the width of 2 show that kept.map is still the open document.
        EXPECT_EQ(frame->windowTitle(), QString("kept.map - Tessellor"));
        EXPECT_EQ(app->GetDocument()->m_mapWidth, 2u);
    }
}

}  // namespace
