#include "platform/owned_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef TESSELLOR_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

// Qt's X11 backend names an owner (WM_TRANSIENT_FOR) only for dialogs, tool windows and the
// like, whose types ask the window manager for fewer boxes, and clears it whenever it maps
// any other window. So the owner is named again each time the window has been mapped.
void NameOwnerOnX11(QWidget* window, QWidget* owner) {
#ifdef TESSELLOR_HAVE_X11
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display || !window->windowHandle() || !owner->windowHandle()) return;
    const Window ownerId = Window(owner->winId());
    XChangeProperty(display, Window(window->winId()), XA_WM_TRANSIENT_FOR, XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&ownerId), 1);
    XFlush(display);
#else
    (void)window;
    (void)owner;
#endif
}

class COwnerKeeper : public QObject {
public:
    COwnerKeeper(QWidget* window, QWidget* owner) : QObject(window), m_owner(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The Show event comes before the window is mapped; the owner follows the mapping.
        if (event->type() == QEvent::Show && watched == parent()) {
            QPointer<QWidget> window = static_cast<QWidget*>(parent());
            QPointer<QWidget> owner = m_owner;
            QTimer::singleShot(0, this, [window, owner] {
                if (window && owner) NameOwnerOnX11(window, owner);
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_owner;
};

}  // namespace

void KeepOwnedBy(QWidget* window, QWidget* owner) {
    if (!window || !owner) return;
    owner = owner->window();
    window->winId();
    owner->winId();
    // On Wayland a transient parent becomes the window's xdg parent, and a compositor may
    // then hand the keyboard to the child whenever the parent is clicked (Weston does: the
    // owner could never take a key again) and put the child over the owner's bars. There the
    // window stays a window of its own, grouped with the owner by the app id they share.
    // Qt makes a window with a parent widget its transient child itself, so it is undone here.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window->windowHandle()->setTransientParent(nullptr);
        return;
    }
    // The other platforms take the owner from the transient parent.
    window->windowHandle()->setTransientParent(owner->windowHandle());
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        window->installEventFilter(new COwnerKeeper(window, owner));
}
