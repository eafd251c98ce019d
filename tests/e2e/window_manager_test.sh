#!/usr/bin/env bash
# Under a window manager that frames windows (openbox), the windows' outer sizes hold from the
# start, before the user or the manager moves them: the main frame 640 x 480, the palette at
# its largest size for the initial 128 x 128 sheet, 140 x 159. Skipped (77) where openbox is
# not installed or does not start.
set -euo pipefail
build=${1:?usage: window_manager_test.sh BUILD_DIR}
tessellor="$build/tessellor"
source "$(dirname "$0")/e2e_lib.sh"
skip() { echo "SKIP: $*"; exit 77; }

command -v openbox >/dev/null || skip "openbox is not installed"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
managed() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
poll managed || skip "openbox did not start: $(tail -n 3 "$work/openbox.log")"

# The outer size of a client window: that of the frame the manager put it in, as WxH.
outer_size() {
    local frame
    frame=$(xwininfo -id "$1" -children | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    xwininfo -id "$frame" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}
framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '='; }

"$tessellor" &
pid=$!
pids+=("$pid")
main=$(find_window '^無題 - Tessellor$') || fail "no main window"
palette=$(find_window '^MapChip$') || fail "no palette window"
wait_until "openbox to frame the palette" framed "$palette"
wait_until "openbox to frame the main frame" framed "$main"

for window in "main 640x480" "palette 140x159"; do
    read -r name want <<<"$window"
    id=${!name}
    # The size is read at once and again a little later, so a late fix does not pass.
    [ "$(outer_size "$id")" = "$want" ] || fail "the $name's outer size at start is $(outer_size "$id"), not $want"
    sleep 0.5
    [ "$(outer_size "$id")" = "$want" ] || fail "the $name's outer size became $(outer_size "$id"), not $want"
done
xdotool windowmove --sync "$palette" 900 100
sleep 0.2
[ "$(outer_size "$palette")" = 140x159 ] || fail "the palette's outer size after a move is $(outer_size "$palette")"

quit_through_exit_question "$main" "$pid"
pids=("${pids[0]}")
echo "PASS"
