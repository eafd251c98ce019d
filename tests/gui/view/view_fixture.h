#pragma once
// A map view on its own, shown on the offscreen platform, with a generated chip bitmap whose
// chips are solid colours, so every pixel names the chip drawn there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>
#include <string>

#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"
#include "gui/app/tessellor_app.h"
#include "gui/view/tessellor_view.h"
#include "res/command_ids.h"
#include "support/scripted_dialogs.h"

// Chip i of the 128 x 128 test sheet (8 x 8 chips of 16 x 16); none is black or red.
inline QRgb ChipColour(int index) {
    return qRgb(16 + (index % 8) * 30, 16 + (index / 8) * 30, 200);
}

inline QString WriteChipSheet(const QString& dir, int chipsX = 8, int chipsY = 8) {
    QImage sheet(chipsX * 16, chipsY * 16, QImage::Format_RGB32);
    for (int r = 0; r < chipsY; ++r)
        for (int c = 0; c < chipsX; ++c)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    sheet.setPixel(c * 16 + x, r * 16 + y, ChipColour(c + r * 8));
    const QString path = dir + QStringLiteral("/chips.bmp");
    EXPECT_TRUE(sheet.save(path, "BMP"));
    return path;
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearEditHistory();
        doc = std::make_unique<CTessellorDoc>();
        RegisterMapDocument(doc.get());
        // As the application does: the history speaks through the framework's message box.
        SetHistoryMessageHook(ShowHistoryMessage);
        view = std::make_unique<CTessellorView>(doc.get());
        view->setFrameShape(QFrame::NoFrame);
        view->resize(400, 300);
        view->OnInitialUpdate();
        view->LoadChipBitmap(WriteChipSheet(dir.path()));
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    void TearDown() override {
        ReleaseButtons();
        view.reset();
        RegisterMapDocument(nullptr);
        SetHistoryMessageHook(nullptr);
    }

    QWidget* Viewport() const { return view->viewport(); }

    // Window point at the middle of cell (x, y) at the current scroll position.
    QPoint At(int x, int y) const {
        const QPoint origin = view->ScrollOrigin();
        return QPoint(x * int(doc->m_chipWidth) + int(doc->m_chipWidth) / 2 - origin.x(),
                      y * int(doc->m_chipHeight) + int(doc->m_chipHeight) / 2 - origin.y());
    }

    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(Viewport(), b, {}, p);
        if (b == Qt::LeftButton) m_leftHeld = true;
    }
    void Release(QPoint p) {
        QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, p);
        m_leftHeld = false;
    }
    void Move(QPoint p) { QTest::mouseMove(Viewport(), p); }
    // A move with no button held, sent straight to the view (QTest would only move the cursor).
    void Hover(QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, Viewport()->mapToGlobal(p), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &move);
    }
    void Drag(QPoint from, QPoint to) {
        Press(from);
        Move(to);
        Release(to);
    }
    // Press and release without a move between.
    void Click(QPoint p) {
        Press(p);
        Release(p);
    }

    void ScrollTo(int x, int y) {
        view->horizontalScrollBar()->setValue(x);
        view->verticalScrollBar()->setValue(y);
        ASSERT_EQ(view->ScrollOrigin(), QPoint(x, y));
    }

    // What the window shows now: the pending repaints are run, then the viewport is read back
    // from the window's own pixels, so a paint that skipped an area shows it.
    QImage Shot() {
        QApplication::processEvents();
        QWidget* top = view->window();
        const QImage window = top->windowHandle()
                                  ->screen()
                                  ->grabWindow(top->winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QPoint offset = Viewport()->mapTo(top, QPoint(0, 0));
        return window.copy(QRect(offset, Viewport()->size()));
    }

    QRgb CellColourOnScreen(const QImage& shot, int x, int y) const {
        return shot.pixel(At(x, y)) & 0xFFFFFF;
    }

    void SelectPaletteChips(int left, int top, int right, int bottom) {
        doc->m_chipSelLeft = left;
        doc->m_chipSelTop = top;
        doc->m_chipSelRight = right;
        doc->m_chipSelBottom = bottom;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<CTessellorDoc> doc;
    std::unique_ptr<CTessellorView> view;

private:
    // QTest remembers held buttons across tests; never leave one down.
    void ReleaseButtons() {
        if (m_leftHeld && view) QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(-1, -1));
        m_leftHeld = false;
    }
    bool m_leftHeld = false;
};

inline QRgb Rgb(QRgb c) { return c & 0xFFFFFF; }
