#!/usr/bin/env python3
"""Times `tessellor-cli render` beside Tiled's tmxrasterizer on the same maps, with the same
chip size, no scaling and the same output size: on every core this process may use, and pinned
to two cores and to one, both programs alike. Runs of the two alternate in order, medians are
compared, the two PNGs are compared pixel for pixel, and the peak memory of both, the load
average and the cores used are printed beside the figures. The maps are the set the PNG's
deflate settings were chosen on: the example, the two bench worlds, a map spread evenly over 64
flat chips and a one-chip map; a last table gives each one's PNG size beside its speed."""
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_bench_map  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SPEED_TARGET = 5.0  # at least this many times as fast as the peer, pinned to two cores
TARGET_CORES = 2
MEMORY_TARGET_MIB = 64  # for the 1000 x 1000 map
# name, .map bytes, chip sheet, runs of each program in each pinning, held to the speed target
CASES = [
    ("example village", lambda: open(os.path.join(ROOT, "examples", "village.map"), "rb").read(),
     "chips.bmp", 7, False),
    ("world 256", lambda: make_bench_map.world(256), "chips.bmp", 7, True),
    ("world 1000", lambda: make_bench_map.world(1000), "chips.bmp", 5, True),
    ("even 256", lambda: make_bench_map.even(256), "flat.bmp", 7, True),
    ("one chip 256", lambda: make_bench_map.one_chip(256), "chips.bmp", 7, False),
]
MEMORY_CASE = "world 1000"
PINNINGS = [None, 2, 1]  # every usable core, then that many of them


def load_average():
    return "load average %.2f %.2f %.2f" % os.getloadavg()


def run(command, cores, env=None):
    """Wall seconds and peak resident memory in MiB of one run on the given cores."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             preexec_fn=lambda: os.sched_setaffinity(0, cores))
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    err = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed: %s" % (command[0], err.strip()))
    return seconds, usage.ru_maxrss / 1024


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def same_pixels(compare, ours, theirs):
    if not compare:
        return "not compared (png_same_pixels was not built)"
    done = subprocess.run([compare, ours, theirs], stdout=subprocess.PIPE, text=True)
    if done.returncode == 2:
        sys.exit("cannot compare %s with %s" % (ours, theirs))
    return ("%s  ok" if done.returncode == 0 else "%s  MISSED") % done.stdout.strip()


def time_pinning(ours_cmd, peer_cmd, env, cores, runs):
    """Median seconds and peak MiB of ours and the peer; the two take turns going first."""
    ours, theirs, ours_mib, peer_mib = [], [], [], []
    for i in range(runs):
        order = [True, False] if i % 2 == 0 else [False, True]
        for mine in order:
            if mine:
                seconds, mib = run(ours_cmd, cores)
                ours.append(seconds)
                ours_mib.append(mib)
            elif peer_cmd:
                seconds, mib = run(peer_cmd, cores, env)
                theirs.append(seconds)
                peer_mib.append(mib)
    peer = (statistics.median(theirs), max(peer_mib)) if theirs else None
    return (statistics.median(ours), max(ours_mib)), peer


def bench_case(tmp, name, map_bytes, sheet, runs, held, cli, peer, compare, env, usable):
    """Times one map in every pinning; gives its name, size ratio and speed on two cores."""
    base = os.path.join(tmp, name.replace(" ", "-"))
    with open(base + ".map", "wb") as f:
        f.write(map_bytes)
    ours_cmd = [cli, "render", base + ".map", sheet, base + ".png", "--chip", "16x16"]
    peer_cmd = [peer, base + ".tmx", base + "-peer.png"] if peer else None
    if peer:
        subprocess.run([cli, "export-tmx", base + ".map", sheet, base + ".tmx",
                        "--chip", "16x16"], check=True)
    print("\n%s map; %s" % (name, load_average()))
    print("  %-6s %10s %10s %12s %10s %8s" % ("cores", "ours", "ours peak", "tmxrasterizer",
                                               "its peak", "speed"))
    ours_peak, speed2 = 0, None
    for pinned in PINNINGS:
        cores = set(usable if pinned is None else usable[:pinned])
        (t, mib), theirs = time_pinning(ours_cmd, peer_cmd, env, cores, runs)
        ours_peak = max(ours_peak, mib) if pinned is None else ours_peak
        line = "  %-6d %8.3f s %6.1f MiB" % (len(cores), t, mib)
        if theirs:
            pt, pmib = theirs
            speed = pt / t
            line += " %10.3f s %6.0f MiB %7.1fx" % (pt, pmib, speed)
            if pinned == TARGET_CORES:
                speed2 = speed
                if held:
                    line += "  target at least %.1fx  %s" % (
                        SPEED_TARGET, "ok" if speed >= SPEED_TARGET else "MISSED")
        print(line)
    w, h = png_size(base + ".png")
    size = os.path.getsize(base + ".png")
    line = "  %d x %d px, ours %.2f MB" % (w, h, size / 1e6)
    if name == MEMORY_CASE:
        ok = "ok" if ours_peak < MEMORY_TARGET_MIB else "MISSED"
        line += "; peak %.1f MiB on every core (target under %d MiB: %s)" % (
            ours_peak, MEMORY_TARGET_MIB, ok)
    print(line)
    if not peer:
        return name, None, None, held
    if png_size(base + "-peer.png") != (w, h):
        sys.exit("tmxrasterizer drew %d x %d px" % png_size(base + "-peer.png"))
    psize = os.path.getsize(base + "-peer.png")
    ratio = size / psize
    print("  size: %.2fx of tmxrasterizer's %.2f MB PNG   target at most 1.00x  %s"
          % (ratio, psize / 1e6, "ok" if ratio <= 1 else "MISSED"))
    print("  pixels: " + same_pixels(compare, base + ".png", base + "-peer.png"))
    return name, ratio, speed2, held


def print_summary(summary, peer):
    if not peer:
        return
    print("\nPNG size and speed on %d cores, each beside tmxrasterizer's" % TARGET_CORES)
    print("  %-16s %-22s %s" % ("map", "size (at most 1.00x)", "speed (at least %.1fx)"
                                 % SPEED_TARGET))
    for name, ratio, speed, held in summary:
        size_ok = "ok" if ratio <= 1 else "MISSED"
        speed_ok = ("ok" if speed >= SPEED_TARGET else "MISSED") if held else "(not held)"
        print("  %-16s %5.2fx %-15s %5.1fx %s" % (name, ratio, size_ok, speed, speed_ok))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    cli = os.path.abspath(os.path.join(build, "tessellor-cli"))
    compare = os.path.abspath(os.path.join(build, "bench", "png_same_pixels"))
    compare = compare if os.access(compare, os.X_OK) else None
    peer = shutil.which("tmxrasterizer")
    usable = sorted(os.sched_getaffinity(0))
    print("render against tmxrasterizer: %d usable cores of %d; %s; medians of %s runs"
          % (len(usable), os.cpu_count(), load_average(),
             "/".join(str(c[3]) for c in CASES)))
    if not peer:
        print("tmxrasterizer is not installed (make bench-deps); timing ours alone")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory(prefix="tessellor-bench-") as tmp:
        env["XDG_RUNTIME_DIR"] = tmp
        shutil.copy(os.path.join(ROOT, "examples", "chips.bmp"), os.path.join(tmp, "chips.bmp"))
        with open(os.path.join(tmp, "flat.bmp"), "wb") as f:
            f.write(make_bench_map.flat_sheet())
        summary = []
        for name, make_map, sheet_name, runs, held in CASES:
            summary.append(bench_case(tmp, name, make_map(), os.path.join(tmp, sheet_name), runs,
                                      held, cli, peer, compare, env, usable))
    print_summary(summary, peer)
    print("\n" + load_average())


if __name__ == "__main__":
    main()
