#!/usr/bin/python3
"""Looks at an editor running on a headless Wayland compositor, which has no seat to type on.

  wayland_probe.py mapped LOG TITLE...   every toplevel titled TITLE in a WAYLAND_DEBUG log was
                                         configured and drew a buffer
  wayland_probe.py named LOG ID TITLE... every toplevel titled TITLE set the app id ID and has no
                                         xdg parent (a child would take its parent's keyboard)
  wayland_probe.py showing PID TITLE...  the process shows a window for every TITLE (AT-SPI)
  wayland_probe.py text PID TITLE TEXT   the window titled TITLE shows TEXT
  wayland_probe.py press PID TITLE NAME  presses the button or menu item NAME in window TITLE

The AT-SPI commands wait up to 20 seconds for what they look for. Exit 1 with a reason on
failure.
"""
import re
import sys
import time

WAIT_SECONDS = 20


def fail(reason):
    print("FAIL: " + reason, file=sys.stderr)
    sys.exit(1)


def mapped(log_path, titles):
    """A toplevel counts as mapped once it has acked a configure and committed an attached buffer."""
    surface_of_xdg = {}
    xdg_of_toplevel = {}
    title_of_toplevel = {}
    acked = set()
    attached = set()
    drawn = set()
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            if "->" not in line:
                continue
            if m := re.search(r"get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", line):
                surface_of_xdg[m[1]] = m[2]
            elif m := re.search(r"xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
                xdg_of_toplevel[m[2]] = m[1]
            elif m := re.search(r'xdg_toplevel@(\d+)\.set_title\("(.*)"\)', line):
                title_of_toplevel[m[1]] = m[2]
            elif m := re.search(r"xdg_surface@(\d+)\.ack_configure", line):
                acked.add(m[1])
            elif m := re.search(r"wl_surface@(\d+)\.attach\(wl_buffer@", line):
                attached.add(m[1])
            elif m := re.search(r"wl_surface@(\d+)\.commit\(\)", line):
                if m[1] in attached:
                    drawn.add(m[1])
    for title in titles:
        toplevels = [t for t, name in title_of_toplevel.items() if name == title]
        if not toplevels:
            fail(f"no toplevel titled {title!r} in {log_path}")
        xdg = xdg_of_toplevel.get(toplevels[-1])
        if xdg not in acked:
            fail(f"{title!r} was never configured")
        if surface_of_xdg.get(xdg) not in drawn:
            fail(f"{title!r} never committed a buffer")


def named(log_path, app_id, titles):
    """Each toplevel's last title, app id and parent, as the client sent them."""
    title_of = {}
    app_id_of = {}
    parent_of = {}
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            if "->" not in line:
                continue
            if m := re.search(r'xdg_toplevel@(\d+)\.set_title\("(.*)"\)', line):
                title_of[m[1]] = m[2]
            elif m := re.search(r'xdg_toplevel@(\d+)\.set_app_id\("(.*)"\)', line):
                app_id_of[m[1]] = m[2]
            elif m := re.search(r"xdg_toplevel@(\d+)\.set_parent\((.*)\)", line):
                parent_of[m[1]] = None if m[2] == "nil" else m[2]
    for title in titles:
        toplevels = [t for t, name in title_of.items() if name == title]
        if not toplevels:
            fail(f"no toplevel titled {title!r} in {log_path}")
        toplevel = toplevels[-1]
        if app_id_of.get(toplevel) != app_id:
            fail(f"{title!r} has the app id {app_id_of.get(toplevel)!r}, not {app_id!r}")
        if parent_of.get(toplevel):
            fail(f"{title!r} is a child of {parent_of[toplevel]}")


def atspi():
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    return Atspi


def application(Atspi, pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def windows(Atspi, pid):
    """The process's top-level windows that are showing, by title."""
    app = application(Atspi, pid)
    shown = {}
    if app is None:
        return shown
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is not None and window.get_state_set().contains(Atspi.StateType.SHOWING):
            shown[window.get_name()] = window
    return shown


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child
            yield from descendants(child)


def wait_for(find, what):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    fail(f"no {what} after {WAIT_SECONDS} s")


def window(Atspi, pid, title):
    return wait_for(lambda: windows(Atspi, pid).get(title), f"window titled {title!r}")


def showing(pid, titles):
    Atspi = atspi()
    for title in titles:
        window(Atspi, pid, title)


def text(pid, title, wanted):
    Atspi = atspi()
    frame = window(Atspi, pid, title)
    wait_for(lambda: any(n.get_name() == wanted for n in descendants(frame)), f"{wanted!r} in {title!r}")


def press(pid, title, name):
    Atspi = atspi()
    frame = window(Atspi, pid, title)
    target = wait_for(lambda: next((n for n in descendants(frame) if n.get_name() == name), None),
                      f"{name!r} in {title!r}")
    if target.get_n_actions() == 0:
        fail(f"{name!r} has no action")
    # An action that opens a modal question answers only once the question is gone: wait a
    # little for the answer, then let the caller look at the question.
    Atspi.set_timeout(2000, -1)
    try:
        target.do_action(0)
    except Exception as error:  # GLib.Error, raised on the missing answer
        if "reply" not in str(error):
            raise


def main(argv):
    if len(argv) >= 3 and argv[0] == "mapped":
        mapped(argv[1], argv[2:])
    elif len(argv) >= 4 and argv[0] == "named":
        named(argv[1], argv[2], argv[3:])
    elif len(argv) >= 3 and argv[0] == "showing":
        showing(int(argv[1]), argv[2:])
    elif len(argv) == 4 and argv[0] == "text":
        text(int(argv[1]), argv[2], argv[3])
    elif len(argv) == 4 and argv[0] == "press":
        press(int(argv[1]), argv[2], argv[3])
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main(sys.argv[1:])
