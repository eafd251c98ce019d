#include "platform/key_locks.h"

#include <QGuiApplication>

#ifdef TESSELLOR_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <array>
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

// The indicators' names, made atoms once for the run (an atom lasts as long as the server), in
// the order of Indicators below.
const std::array<Atom, 4>& IndicatorNames(Display* display) {
    static const std::array<Atom, 4> atoms = [display] {
        char kana[] = "Kana", caps[] = "Caps Lock", num[] = "Num Lock", scroll[] = "Scroll Lock";
        char* names[] = {kana, caps, num, scroll};
        std::array<Atom, 4> interned{};
        XInternAtoms(display, names, int(interned.size()), False, interned.data());
        return interned;
    }();
    return atoms;
}

// The state of each named indicator of the core keyboard, in the order of IndicatorNames:
// two requests, however many indicators the keymap has.
std::array<LockState, 4> Indicators(Display* display) {
    std::array<LockState, 4> states;
    states.fill(LockState::Unknown);
    unsigned int lit = 0;
    if (XkbGetIndicatorState(display, XkbUseCoreKbd, &lit) != Success) return states;
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard) return states;
    if (XkbGetNames(display, XkbIndicatorNamesMask, keyboard) == Success && keyboard->names) {
        const std::array<Atom, 4>& names = IndicatorNames(display);
        for (int index = 0; index < XkbNumIndicators; ++index) {
            const Atom name = keyboard->names->indicators[index];
            for (size_t i = 0; i < names.size(); ++i) {
                if (name != None && name == names[i])
                    states[i] = (lit & (1u << index)) ? LockState::On : LockState::Off;
            }
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return states;
}

}  // namespace
#endif

CKeyLocks QueryKeyLocks() {
    CKeyLocks locks;
#ifdef TESSELLOR_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return locks;
    Display* display = KeyboardDisplay();
    if (!display) return locks;
    const std::array<LockState, 4> states = Indicators(display);
    // Most keyboards have no kana lock; it stays unknown unless the keymap names one.
    locks.kana = states[0];
    locks.caps = states[1];
    locks.num = states[2];
    locks.scroll = states[3];
#endif
    return locks;
}
