#pragma once

#include <string>
#include <thread>

// Work that start-up will need later and that does not touch Qt's objects, done on a thread of
// its own while Qt connects to the display: the system's font configuration, which the first
// text laid out waits for, and Qt's image format plugins, which Qt loads one by one the first
// time it decodes an icon by its contents (the menu bar does so for its own). Where the system
// has neither, does nothing. Lives until start-up is over; made before QApplication.
class CStartUpWarmUp {
public:
    CStartUpWarmUp();
    ~CStartUpWarmUp();
    CStartUpWarmUp(const CStartUpWarmUp&) = delete;
    CStartUpWarmUp& operator=(const CStartUpWarmUp&) = delete;

private:
    std::thread m_thread;
};
