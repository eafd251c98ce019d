#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <atomic>
#include <system_error>
#include <thread>

#include "platform/application_warm_up.h"
#include "platform/start_up_warm_up.h"
#include "platform/warm_up_threads.h"

namespace {

// A system that has run out of threads, as std::thread reports it.
std::thread NoThread(std::function<void()>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

TEST(WarmUpThreads, EveryWorkHasRunOnceJoinedAndWhenTheThreadsGo) {
    std::atomic<int> done{0};
    const auto work = [&done] {
        std::this_thread::yield();
        ++done;
    };
    {
        CWarmUpThreads threads;
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(threads.Run(work));
        threads.Join();
        EXPECT_EQ(done.load(), 8);
        EXPECT_TRUE(threads.Run(work));
    }
    EXPECT_EQ(done.load(), 9);
}

TEST(WarmUpThreads, AThreadThatCannotStartLeavesItsWorkUndone) {
    // Only the second start fails: the first thread is still joined, the rest still start.
    int starts = 0;
    std::atomic<int> done{0};
    {
        CWarmUpThreads threads([&starts](std::function<void()> work) {
            return ++starts == 2 ? NoThread(work) : StartThread(std::move(work));
        });
        EXPECT_TRUE(threads.Run([&done] { done += 1; }));
        EXPECT_FALSE(threads.Run([&done] { done += 10; }));
        EXPECT_TRUE(threads.Run([&done] { done += 100; }));
    }
    EXPECT_EQ(done.load(), 101);
}

TEST(WarmUps, StartUpGoesOnWithoutThreads) {
    const QString texts = QStringLiteral("ﾌｧｲﾙ(&F) ﾚﾃﾞｨ");
    EXPECT_NO_THROW({
        const CStartUpWarmUp startUp(NoThread);
        const CApplicationWarmUp application(texts, NoThread);
    });
    // Left undone, the work is Qt's own on first use.
    EXPECT_GT(QFontMetrics(QGuiApplication::font()).horizontalAdvance(texts), 0);
}

}  // namespace
