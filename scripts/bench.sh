#!/usr/bin/env bash
# Runs every benchmark program of a build; each prints its figures beside their baselines.
# Without a desktop the programs run on a virtual X server, so start-up is timed on the
# windowing system the editor is made for rather than on Qt's offscreen test platform.
set -euo pipefail
build=${1:-build-bench}
wrap=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    wrap=(xvfb-run -a -s "-screen 0 1600x1200x24")
fi
status=0
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "${wrap[@]}" "$b" || status=1
done
echo "== render against tmxrasterizer"
python3 "$(dirname "$0")/bench_render_peer.py" "$build/tessellor-cli" || status=1
exit $status
