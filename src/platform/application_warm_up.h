#pragma once

#include <QString>

#include "platform/warm_up_threads.h"

// Work the first frame waits for, done on threads of its own while the GUI thread builds the
// windows. Qt's accessibility bridge connects to the session bus when the first widget gets a
// text, and libdbus, where no bus address is set, forks to look for one; connected here first,
// the bridge finds the connection made. Qt's font database keeps the fallback fonts it finds
// for a family and a script for every thread; laying out `texts` here finds them for the
// scripts the first frame shows. Made right after QApplication; waits for its threads before
// the application goes. Where a thread cannot start, Qt does its work when first needed.
class CApplicationWarmUp {
public:
    explicit CApplicationWarmUp(const QString& texts, WarmUpStarter start = StartThread);

private:
    CWarmUpThreads m_threads;
};
