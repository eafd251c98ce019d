#include "platform/x11_selection.h"

#include <QGuiApplication>

#ifdef TESSELLOR_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#endif

#ifdef TESSELLOR_HAVE_X11
namespace {

using Clock = std::chrono::steady_clock;

// The requests to the clipboard's owners: a window of our own to receive the answers, on a
// connection of our own, so Qt's event handling never sees the exchange. Both live for the
// run: an owner that answers after we gave up must find the window still there (some owners
// die of writing to a window that is gone).
class CSelectionRequest {
public:
    explicit CSelectionRequest(Display* display) : m_display(display) {
        m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display, m_window, PropertyChangeMask);
        m_clipboard = XInternAtom(display, "CLIPBOARD", False);
        m_property = XInternAtom(display, "TESSELLOR_SELECTION", False);
    }
    ~CSelectionRequest() {
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    CSelectionRequest(const CSelectionRequest&) = delete;
    CSelectionRequest& operator=(const CSelectionRequest&) = delete;

    // Answers that came after an earlier request gave up are dropped before a new one.
    void DropLateAnswers() {
        XSync(m_display, False);
        XEvent event;
        while (XPending(m_display)) XNextEvent(m_display, &event);
    }

    Window Owner() const { return XGetSelectionOwner(m_display, m_clipboard); }

    enum class Answer { Late, Refused, Given };

    // Asks for the clipboard converted to target.
    Answer Convert(Atom target, int waitMs) {
        XConvertSelection(m_display, m_clipboard, target, m_property, m_window, CurrentTime);
        XEvent event;
        if (!WaitFor(SelectionNotify, waitMs, event)) return Answer::Late;
        return event.xselection.property == None ? Answer::Refused : Answer::Given;
    }

    // The answer's bytes and type, deleting the property as the owner expects.
    bool TakeProperty(QByteArray& bytes, Atom& type, int& format, unsigned long& items) {
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, m_window, m_property, 0, LONG_MAX / 4, True,
                               AnyPropertyType, &type, &format, &items, &after, &data) != Success)
            return false;
        // Xlib hands 32-bit items out as longs.
        const size_t itemSize = format == 32 ? sizeof(long) : size_t(format / 8);
        bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(items * itemSize));
        if (data) XFree(data);
        return true;
    }

    // The next chunk of an incremental transfer.
    bool WaitForChunk(int waitMs) {
        XEvent event;
        return WaitFor(PropertyNotify, waitMs, event);
    }

private:
    bool Matches(const XEvent& event, int type) const {
        if (event.type != type || event.xany.window != m_window) return false;
        return type != PropertyNotify ||
               (event.xproperty.atom == m_property && event.xproperty.state == PropertyNewValue);
    }

    bool WaitFor(int type, int waitMs, XEvent& event) {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
        for (;;) {
            while (XPending(m_display)) {
                XNextEvent(m_display, &event);
                if (Matches(event, type)) return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, int(std::max<int64_t>(1, left.count())));
        }
    }

    Display* m_display;
    Window m_window;
    Atom m_clipboard;
    Atom m_property;
};

using Answer = CSelectionRequest::Answer;

// Whether the owner lists target among its formats; an owner that lists none offers nothing.
Answer Offers(CSelectionRequest& request, Display* display, Atom target, int waitMs) {
    const Answer answer = request.Convert(XInternAtom(display, "TARGETS", False), waitMs);
    if (answer != Answer::Given) return answer;
    QByteArray bytes;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    if (!request.TakeProperty(bytes, type, format, items) || format != 32) return Answer::Refused;
    const auto* atoms = reinterpret_cast<const unsigned long*>(bytes.constData());
    return std::find(atoms, atoms + items, target) != atoms + items ? Answer::Given
                                                                    : Answer::Refused;
}

SelectionRead Read(CSelectionRequest& request, Display* display, const char* format, int waitMs,
                   QByteArray& bytes) {
    request.DropLateAnswers();
    if (request.Owner() == None) return SelectionRead::NoOwner;
    const Atom target = XInternAtom(display, format, False);
    switch (Offers(request, display, target, waitMs)) {
        case Answer::Late:
            return SelectionRead::NoAnswer;
        case Answer::Refused:
            return SelectionRead::NotOffered;
        case Answer::Given:
            break;
    }
    // Offered, so a refusal now is data announced but not delivered.
    if (request.Convert(target, waitMs) != Answer::Given) return SelectionRead::NoAnswer;

    Atom type = None;
    int itemFormat = 0;
    unsigned long items = 0;
    if (!request.TakeProperty(bytes, type, itemFormat, items)) return SelectionRead::NoAnswer;
    if (type != XInternAtom(display, "INCR", False)) return SelectionRead::Read;
    // A large block comes in chunks, each announced by a new value of the property; an
    // empty one ends it.
    bytes.clear();
    for (;;) {
        if (!request.WaitForChunk(waitMs)) return SelectionRead::NoAnswer;
        QByteArray chunk;
        if (!request.TakeProperty(chunk, type, itemFormat, items)) return SelectionRead::NoAnswer;
        if (chunk.isEmpty()) return SelectionRead::Read;
        bytes += chunk;
    }
}

}  // namespace
#endif

SelectionRead ReadX11Clipboard(const char* format, int waitMs, QByteArray& bytes) {
#ifdef TESSELLOR_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return SelectionRead::Unavailable;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* qtDisplay = x11 ? x11->display() : nullptr;
    if (!qtDisplay) return SelectionRead::Unavailable;
    // Opened once for the run, on the display Qt uses.
    static Display* const display = XOpenDisplay(DisplayString(qtDisplay));
    if (!display) return SelectionRead::Unavailable;
    static CSelectionRequest request(display);
    return Read(request, display, format, waitMs, bytes);
#else
    (void)format;
    (void)waitMs;
    (void)bytes;
    return SelectionRead::Unavailable;
#endif
}
