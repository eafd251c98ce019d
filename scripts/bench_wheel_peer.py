#!/usr/bin/env python3
"""Counts the CPU one mouse-wheel scroll step costs the editor beside Tiled, on a private virtual
X server: both programs open the same tall map at 100 % in windows of the same size, and each
in turn takes N wheel-down clicks while its CPU time (and the X server's) is read from /proc
before and after, both idle. Rounds alternate which program goes first; medians are compared.
Tiled is first scrolled to the map's top, where ours opens. Each run is checked to
have scrolled: the view changed, and one more click still scrolls it,
so no step ran into the map's end. Tiled starts with a fresh configuration, no news or update
check and no grid, in its clear view (docks hidden)."""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_bench_map  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAP_W, MAP_H = 256, 1022  # as tall as a map may be, so STEPS of either stay inside it
WIN_W, WIN_H = 1280, 960
STEPS = 100  # wheel clicks a run: Tiled's 129-pixel steps take 100 to near the map's end
DELAY_MS = 30  # between clicks, so each step is painted
ROUNDS = 7
TICK = os.sysconf("SC_CLK_TCK")
# The pointer rests near the view's left edge; screenshots are compared right of it, away from
# the brush preview both programs draw under the pointer.
POINTER = (120, 400)
BAND_X = (400, 1200)
BAND_Y = (150, 350)


def load_average():
    return "load average %.2f %.2f %.2f" % os.getloadavg()


def cpu_seconds(pid):
    """utime + stime of a process, every thread counted."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def wait_idle(pid, quiet=0.6, timeout=60):
    """Waits until the process's CPU time stops growing for `quiet` seconds."""
    deadline = time.monotonic() + timeout
    last = cpu_seconds(pid)
    still_since = time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = cpu_seconds(pid)
        if now != last:
            last, still_since = now, time.monotonic()
        elif time.monotonic() - still_since >= quiet:
            return
    sys.exit("process %d never went idle" % pid)


class Session:
    """The virtual X server and the programs on it; closing kills every one of them."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.procs = []
        read, write = os.pipe()
        # -displayfd picks a free display and names it, so no display number is guessed.
        self.xvfb = self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1200x24",
                                "-nolisten", "tcp"], pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            sys.exit("Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number, HOME=tmp,
                        XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                        XDG_DATA_HOME=os.path.join(tmp, "data"),
                        XDG_CACHE_HOME=os.path.join(tmp, "cache"),
                        XDG_STATE_HOME=os.path.join(tmp, "state"),
                        XDG_RUNTIME_DIR=tmp)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("QT_QPA_PLATFORM", None)

    def start(self, command, **kw):
        p = subprocess.Popen(command, cwd=self.tmp, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, **kw)
        self.procs.append(p)
        return p

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True,
                              stdout=subprocess.PIPE, text=True, timeout=120).stdout.strip()

    def find_window(self, pattern, pid=None):
        extra = ["--pid", pid] if pid else []
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            done = subprocess.run(["xdotool", "search", "--onlyvisible"] + [str(e) for e in extra]
                                  + ["--name", pattern], env=self.env, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
            if done.stdout.split():
                return done.stdout.split()[0]
            time.sleep(0.1)
        names = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                               env=self.env, stdout=subprocess.PIPE, text=True).stdout.split()
        shown = [subprocess.run(["xdotool", "getwindowname", w], env=self.env,
                                stdout=subprocess.PIPE, text=True).stdout.strip() for w in names]
        sys.exit("no window named %s; shown: %s" % (pattern, ", ".join(shown) or "none"))

    def grab(self, window):
        """The window's pixels as raw RGB rows."""
        raw = subprocess.run(["import", "-silent", "-window", window, "-depth", "8", "rgb:-"],
                             env=self.env, stdout=subprocess.PIPE, check=True).stdout
        return [raw[y * 3 * WIN_W:(y + 1) * 3 * WIN_W] for y in range(len(raw) // (3 * WIN_W))]

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
        for p in reversed(self.procs):
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()


def shift(before, after):
    """How many pixels the band of `after` lies below where it was in `before`, or None."""
    x0, x1 = BAND_X[0] * 3, BAND_X[1] * 3
    y0, y1 = BAND_Y
    for s in range(0, len(before) - y1):
        if all(before[y + s][x0:x1] == after[y][x0:x1] for y in range(y0, y1)):
            return s
    return None


def start_ours(session, build, name):
    binary = os.path.abspath(os.path.join(build, "tessellor"))
    p = session.start([binary, "--no-recovery", name + ".map"], env=session.env)
    main = session.find_window(r"^%s\.map - Tessellor$" % name)
    palette = session.find_window("^MapChip$")
    session.xdotool("windowmove", "--sync", palette, WIN_W + 10, 0)
    session.xdotool("windowfocus", "--sync", main)
    session.xdotool("key", "--clearmodifiers", "alt+f", "Down", "Down", "Return")
    dialog = session.find_window("^Open Bitmap File$")
    session.xdotool("windowfocus", "--sync", dialog)
    session.xdotool("type", "--delay", 0, "chips.bmp")
    session.xdotool("key", "Return")
    deadline = time.monotonic() + 30
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Open Bitmap File$"],
                         env=session.env, stdout=subprocess.DEVNULL).returncode == 0:
        if time.monotonic() > deadline:
            sys.exit("the chip sheet dialog stayed open")
        time.sleep(0.1)
    return p, main


def start_tiled(session, tiled, name):
    conf = os.path.join(session.env["XDG_CONFIG_HOME"], "mapeditor.org")
    os.makedirs(conf, exist_ok=True)
    with open(os.path.join(conf, "tiled.conf"), "w") as f:
        f.write("[Install]\nCheckForUpdates=false\nDisplayNews=false\n"
                "[Interface]\nShowGrid=false\n")
    p = session.start([tiled, name + ".tmx"], env=session.env)
    # Its title holds an em dash, which xdotool's pattern does not match in every locale.
    main = session.find_window(r"^%s\.tmx .*Tiled$" % name, pid=p.pid)
    # Anything else it shows (a first-run notice) is dismissed.
    for _ in range(5):
        others = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid),
                                 "--name", "."], env=session.env, stdout=subprocess.PIPE,
                                text=True).stdout.split()
        others = [w for w in others if w != main]
        if not others:
            break
        for w in others:
            session.xdotool("windowfocus", "--sync", w)
            session.xdotool("key", "Escape")
        time.sleep(0.5)
    session.xdotool("windowfocus", "--sync", main)
    session.xdotool("key", "--clearmodifiers", "Tab")  # the clear view: docks hidden
    session.xdotool("key", "--clearmodifiers", "ctrl+0")  # 100 %
    # It opens the map scrolled to the middle; from the top, as ours, the runs have room.
    session.xdotool("windowmove", "--sync", main, 0, 0)
    session.xdotool("windowsize", "--sync", main, WIN_W, WIN_H)
    session.xdotool("mousemove", "--window", main, *POINTER)
    session.xdotool("click", "--repeat", 100, "--delay", 10, 4)
    wait_idle(p.pid)
    return p, main


def run(session, proc, window):
    """One run of STEPS clicks: the program's and the X server's CPU per step in ms, and the
    pixels the view moved on one more step (None when it did not move, or the run did not)."""
    session.xdotool("windowraise", window)
    session.xdotool("mousemove", "--window", window, *POINTER)
    wait_idle(proc.pid)
    wait_idle(session.xvfb.pid)
    before = session.grab(window)
    cpu0, x0 = cpu_seconds(proc.pid), cpu_seconds(session.xvfb.pid)
    session.xdotool("click", "--repeat", STEPS, "--delay", DELAY_MS, 5)
    wait_idle(proc.pid)
    wait_idle(session.xvfb.pid)
    cpu1, x1 = cpu_seconds(proc.pid), cpu_seconds(session.xvfb.pid)
    after = session.grab(window)
    session.xdotool("click", 5)
    wait_idle(proc.pid)
    extra = session.grab(window)
    moved = shift(after, extra) if before != after else None
    moved = moved or None  # a shift of 0: the last step did not scroll
    # Back to where the run started, so every round scrolls the same rows.
    session.xdotool("click", "--repeat", STEPS + 1, "--delay", DELAY_MS, 4)
    wait_idle(proc.pid)
    return 1000 * (cpu1 - cpu0) / STEPS, 1000 * (x1 - x0) / STEPS, moved


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    cli = os.path.abspath(os.path.join(build, "tessellor-cli"))
    tiled = shutil.which("tiled")
    print("wheel scroll against Tiled: %d x %d map of 16 x 16 chips, %d x %d windows, %d "
          "wheel-down clicks %d ms apart a run, medians of %d rounds; %s"
          % (MAP_W + 1, MAP_H + 1, WIN_W, WIN_H, STEPS, DELAY_MS, ROUNDS, load_average()),
          flush=True)
    missing = [t for t in ("Xvfb", "xdotool", "import") if not shutil.which(t)]
    if missing:
        print("%s not installed (make bench); skipped" % ", ".join(missing))
        return
    if not tiled:
        print("tiled is not installed (make bench-deps); timing ours alone")
    tmp = tempfile.mkdtemp(prefix="tessellor-wheel-")
    os.chmod(tmp, 0o700)
    session = None

    def stop(signum, frame):
        sys.exit(128 + signum)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGHUP, stop)
    try:
        name = "tall"
        with open(os.path.join(tmp, name + ".map"), "wb") as f:
            f.write(make_bench_map.world(MAP_W, height=MAP_H))
        shutil.copy(os.path.join(ROOT, "examples", "chips.bmp"), os.path.join(tmp, "chips.bmp"))
        if tiled:
            subprocess.run([cli, "export-tmx", name + ".map", "chips.bmp", name + ".tmx",
                            "--chip", "16x16"], cwd=tmp, check=True)
        session = Session(tmp)
        programs = [("ours",) + start_ours(session, build, name)]
        if tiled:
            programs.append(("Tiled",) + start_tiled(session, tiled, name))
        for _, _, window in programs:
            session.xdotool("windowmove", "--sync", window, 0, 0)
            session.xdotool("windowsize", "--sync", window, WIN_W, WIN_H)
        figures = {label: ([], [], set()) for label, _, _ in programs}
        for i in range(ROUNDS):
            order = programs if i % 2 == 0 else programs[::-1]
            for label, proc, window in order:
                ms, xms, moved = run(session, proc, window)
                figures[label][0].append(ms)
                figures[label][1].append(xms)
                figures[label][2].add(moved)
        report(figures, tiled)
    finally:
        if session:
            session.close()
        shutil.rmtree(tmp, ignore_errors=True)


def report(figures, tiled):
    print("  %-6s %14s %14s %16s %s" % ("", "CPU a step", "X server's", "pixels a step",
                                        "runs (ms a step; a clock tick is %.1f ms a step)"
                                        % (1000 / TICK / STEPS)))
    medians = {}
    for label, (ms, xms, moved) in figures.items():
        medians[label] = (statistics.median(ms), statistics.median(xms))
        steps = "/".join(str(m) if m else "none" for m in sorted(moved, key=lambda m: m or 0))
        line = "  %-6s %11.3f ms %11.3f ms %16s %s" % (label, medians[label][0],
                                                       medians[label][1], steps,
                                                       " ".join("%.3f" % m for m in ms))
        print(line)
        if None in moved:
            print("  %s: a run did not scroll, or ran into the map's end; its figure is void"
                  % label)
    if tiled and "Tiled" in medians:
        (o, ox), (t, tx) = medians["ours"], medians["Tiled"]
        ok = "ok" if o <= t else "MISSED"
        print("  ours / Tiled: %.2fx of Tiled's %.3f ms a step (target at most 1.00x: %s); "
              "X server %.2fx of its %.3f ms"
              % (o / t if t else float("inf"), t, ok, ox / tx if tx else float("inf"), tx))
    print("  " + load_average())


if __name__ == "__main__":
    main()
