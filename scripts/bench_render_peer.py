#!/usr/bin/env python3
"""Times `tessellor-cli render` beside Tiled's tmxrasterizer on the same maps, with the same
chip size, no scaling and the same output size, and prints the time and file-size ratios
and our peak memory. Runs of both programs alternate and medians are compared."""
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
SPEED_TARGET = 5.0  # at least this many times as fast as the peer
MEMORY_TARGET_MIB = 64  # for the 1000 x 1000 map
CASES = [(256, 5), (1000, 3)]  # map side, runs of each program


def run(command, env=None):
    """Wall seconds and peak resident memory in MiB of one run."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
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


def main():
    cli = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-bench/tessellor-cli")
    peer = shutil.which("tmxrasterizer")
    cores = os.cpu_count()
    print("render against tmxrasterizer, %d cores, medians" % cores)
    if not peer:
        print("tmxrasterizer is not installed (make bench-deps); timing ours alone")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory(prefix="tessellor-bench-") as tmp:
        env["XDG_RUNTIME_DIR"] = tmp
        sheet = os.path.join(tmp, "chips.bmp")
        shutil.copy(os.path.join(ROOT, "examples", "chips.bmp"), sheet)
        for side, runs in CASES:
            base = os.path.join(tmp, "world%d" % side)
            with open(base + ".map", "wb") as f:
                f.write(make_bench_map.world(side))
            ours_cmd = [cli, "render", base + ".map", sheet, base + ".png", "--chip", "16x16"]
            peer_cmd = [peer, base + ".tmx", base + "-peer.png"] if peer else None
            if peer:
                subprocess.run([cli, "export-tmx", base + ".map", sheet, base + ".tmx",
                                "--chip", "16x16"], check=True)
            ours, theirs, memory = [], [], []
            for _ in range(runs):
                seconds, mib = run(ours_cmd)
                ours.append(seconds)
                memory.append(mib)
                if peer:
                    theirs.append(run(peer_cmd, env)[0])
            w, h = png_size(base + ".png")
            t = statistics.median(ours)
            size = os.path.getsize(base + ".png")
            peak = max(memory)
            print("\n%d x %d map, %d x %d px" % (side, side, w, h))
            line = "  render         %7.3f s  %6.2f MB  peak %5.1f MiB" % (t, size / 1e6, peak)
            if side == 1000:
                ok = "ok" if peak < MEMORY_TARGET_MIB else "MISSED"
                line += "  (target under %d MiB: %s)" % (MEMORY_TARGET_MIB, ok)
            print(line)
            if not peer:
                continue
            if png_size(base + "-peer.png") != (w, h):
                sys.exit("tmxrasterizer drew %d x %d px" % png_size(base + "-peer.png"))
            pt = statistics.median(theirs)
            psize = os.path.getsize(base + "-peer.png")
            print("  tmxrasterizer  %7.3f s  %6.2f MB" % (pt, psize / 1e6))
            speed = pt / t
            print("  time: %.1fx as fast as tmxrasterizer   target at least %.1fx  %s"
                  % (speed, SPEED_TARGET, "ok" if speed >= SPEED_TARGET else "MISSED"))
            ratio = size / psize
            print("  size: %.2fx of tmxrasterizer's PNG     target at most 1.00x  %s"
                  % (ratio, "ok" if ratio <= 1 else "MISSED"))


if __name__ == "__main__":
    main()
