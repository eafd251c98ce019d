#include "platform/key_locks.h"

#include <QGuiApplication>

#ifdef TESSELLOR_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

#ifdef TESSELLOR_HAVE_X11
namespace {

// Qt's own connection when it offers one, else one of ours, opened once for the whole run.
Display* KeyboardDisplay() {
    static Display* display = [] {
        Display* d = nullptr;
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
            d = x11->display();
        return d ? d : XOpenDisplay(nullptr);
    }();
    return display;
}

LockState Indicator(Display* display, unsigned int states, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) return LockState::Unknown;
    int index = -1;
    if (!XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr) || index < 0 ||
        index >= 32)
        return LockState::Unknown;
    return (states & (1u << index)) ? LockState::On : LockState::Off;
}

}  // namespace
#endif

CKeyLocks QueryKeyLocks() {
    CKeyLocks locks;
#ifdef TESSELLOR_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return locks;
    Display* display = KeyboardDisplay();
    if (!display) return locks;
    unsigned int states = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &states) != Success) return locks;
    locks.caps = Indicator(display, states, "Caps Lock");
    locks.num = Indicator(display, states, "Num Lock");
    locks.scroll = Indicator(display, states, "Scroll Lock");
    // Most keyboards have no kana lock; it stays unknown unless the server names one.
    locks.kana = Indicator(display, states, "Kana");
#endif
    return locks;
}
