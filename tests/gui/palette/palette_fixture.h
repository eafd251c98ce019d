#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"
#include "gui/palette/map_chip_wnd.h"
#include "support/scripted_dialogs.h"

// A palette window on a registered document, shown and exposed; no application object.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterMapDocument(doc.get());
        wnd = new CMapChipWnd(nullptr);
        wnd->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd));
    }
    void TearDown() override {
        delete wnd.data();
        RegisterMapDocument(nullptr);
    }

    // A .bmp whose pixel (x, y) is PatternPixel(x, y), in the fixture's temporary folder.
    QString WriteBitmap(const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.setPixel(x, y, PatternPixel(x, y));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    }
    static QRgb PatternPixel(int x, int y) { return qRgb(x % 256, y % 256, 200); }

    // The window's outer size: client plus whatever frame the windowing system reports.
    QSize Frame() const { return wnd->frameGeometry().size() - wnd->geometry().size(); }

    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    QPointer<CMapChipWnd> wnd;
};
