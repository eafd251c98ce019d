#pragma once

#include <functional>
#include <string>
#include <thread>

// Work that start-up will need later and that needs no QGuiApplication, done on a thread of
// its own while Qt connects to the display: the system's font configuration, which the first
// text laid out waits for; Qt's image format plugins, which Qt loads one by one the first time
// it decodes an icon by its contents (the menu bar does so for its own); then the program's
// own images, decoded by `decodeImages`. Where the system has no fontconfig or plugins, those
// are skipped. Lives until start-up is over; made before QApplication.
class CStartUpWarmUp {
public:
    explicit CStartUpWarmUp(std::function<void()> decodeImages = {});
    ~CStartUpWarmUp();
    CStartUpWarmUp(const CStartUpWarmUp&) = delete;
    CStartUpWarmUp& operator=(const CStartUpWarmUp&) = delete;

private:
    std::thread m_thread;
};
