#include "platform/application_warm_up.h"

#include <QFontMetrics>
#include <QGuiApplication>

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

CApplicationWarmUp::CApplicationWarmUp(const QString& texts) {
    m_thread = std::thread([texts] {
        ConnectSessionBus();
        FindFallbackFonts(texts);
    });
}

CApplicationWarmUp::~CApplicationWarmUp() {
    if (m_thread.joinable()) m_thread.join();
}
