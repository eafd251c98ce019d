#pragma once

#include "platform/warm_up_threads.h"

// Work start-up will need later that touches nothing of Qt's, done on a thread while Qt
// connects to the display: the system's font configuration, which the first text laid out
// waits for. Made before QApplication, and joined before the application goes, which may take
// the configuration down with it. Where the system has no fontconfig, or no thread can start,
// Qt loads the configuration itself when it first needs it.
class CStartUpWarmUp {
public:
    explicit CStartUpWarmUp(WarmUpStarter start = StartThread);
    void Join() { m_threads.Join(); }

private:
    CWarmUpThreads m_threads;
};
