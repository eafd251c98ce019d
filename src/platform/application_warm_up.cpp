#include "platform/application_warm_up.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <utility>

#if defined(TESSELLOR_HAVE_DBUS)
#include <QDBusConnection>
#endif

namespace {

void ConnectSessionBus() {
#if defined(TESSELLOR_HAVE_DBUS)
    QDBusConnection::sessionBus();
#endif
}

// The engines themselves stay with this thread; the fallbacks found on the way are shared.
void FindFallbackFonts(const QString& texts) {
    QFontMetrics(QGuiApplication::font()).horizontalAdvance(texts);
}

}  // namespace

// A thread each: the bus connection mostly waits, and the fonts are wanted first.
CApplicationWarmUp::CApplicationWarmUp(const QString& texts, WarmUpStarter start)
    : m_threads(std::move(start)) {
    m_threads.Run(ConnectSessionBus);
    m_threads.Run([texts] { FindFallbackFonts(texts); });
}
