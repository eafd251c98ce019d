#!/usr/bin/env bash
# Runs every benchmark program of a build; each prints its figures beside their baselines,
# with the load average and the cores it could use. Without a desktop the programs run on a
# virtual X server, so start-up is timed on the windowing system the editor is made for rather
# than on Qt's offscreen test platform; the repaint always runs on a virtual X server of its
# own, beside its baseline on the same server. The wheel comparison starts a virtual X server of
# its own for both programs.
set -euo pipefail
build=${1:-build-bench}
xvfb=(xvfb-run -a -s "-screen 0 1600x1200x24")
wrap=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    wrap=("${xvfb[@]}")
fi
echo "== $(nproc --all) cores, $(nproc) usable; load average $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    if [ "$(basename "$b")" = bench_repaint ]; then
        "${xvfb[@]}" "$b" || status=1
    else
        "${wrap[@]}" "$b" || status=1
    fi
done
echo "== render against tmxrasterizer"
python3 "$(dirname "$0")/bench_render_peer.py" "$build" || status=1
echo "== wheel scroll against Tiled"
python3 "$(dirname "$0")/bench_wheel_peer.py" "$build" || status=1
exit $status
