/*
 * Starts a CTessellorApp for a test and writes the files it opens. A test may first create a file
 * with WriteMap or WriteFile, passes its path to Start, and then works through frame and Router().
 * Start must have produced a frame before Router() is called.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "gui/app/main_frame.h"
#include "gui/app/tessellor_app.h"
#include "platform/command_router.h"
#include "support/scripted_dialogs.h"

// A started application with scripted message boxes. Each test starts its own, so nothing
// carries over between tests.
class AppTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The application goes first, so that deletions it posts are flushed afterwards.
        app.reset();
        FlushDeletes();
    }

    bool Start(const QStringList& arguments = {}) {
        app = std::make_unique<CTessellorApp>();
        const bool ok = app->InitInstance(arguments);
        frame = app->GetMainFrame();
        if (frame) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        }
        return ok;
    }

    // W, H, then (W + 1) x (H + 1) cells, each cell holding its own index + 1.
    QString WriteMap(const QString& name, quint32 w, quint32 h) {
        // Numbers are stored low byte first: cell value 300 becomes the bytes 0x2C, 0x01.
        QByteArray bytes;
        auto put32 = [&](quint32 v) {
            for (int i = 0; i < 4; ++i) bytes.append(char((v >> (8 * i)) & 0xff));
        };
        put32(w);
        put32(h);
        for (quint32 i = 0; i < (w + 1) * (h + 1); ++i) {
            bytes.append(char((i + 1) & 0xff));
            bytes.append(char(((i + 1) >> 8) & 0xff));
        }
        return WriteFile(name, bytes);
    }

    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    CCommandRouter& Router() { return *frame->Router(); }

    static void FlushDeletes() {
        // Asked for by type, because processEvents alone may leave deleteLater objects waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Declared before app, so both dialogs and dir outlive it.
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<CTessellorApp> app;
    QPointer<CMainFrame> frame;
};
