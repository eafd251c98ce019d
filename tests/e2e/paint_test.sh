#!/usr/bin/env bash
# Paints a map with the pen, a palette pick and a right-button pick, takes one stroke back with
# Ctrl+Z, saves with Ctrl+S and checks every cell of the saved file; then leaves through the
# exit question.
set -euo pipefail
build=${1:?usage: paint_test.sh BUILD_DIR}
source "$(dirname "$0")/e2e_lib.sh"

# A fresh default map: W = H = 16, then 17 x 17 zero cells.
map="$work/paint.map"
printf '\x10\x00\x00\x00\x10\x00\x00\x00' >"$map"
head -c 578 /dev/zero >>"$map"
blank=$(sha1sum <"$map")

"$build/tessellor" "$map" &
pid=$!
pids+=("$pid")
main=$(find_window '^paint\.map - Tessellor$') || fail "no main window"
palette=$(find_window '^MapChip$') || fail "no palette window"
# Without a window manager both windows open at the top-left; keep the palette off the view.
xdotool windowmove --sync "$palette" 900 0
sleep 1

# P0 lies inside the view's map whatever the bars' exact height; every later point is whole
# cells away from it, so the saved cells must show the same shape around P0's cell.
P0X=200
P0Y=200
at() { echo $((P0X + 16 * $1)) $((P0Y + 16 * $2)); }
pick_palette() {  # chip column and row of the palette (16 x 16 chips)
    xdotool mousemove --window "$palette" $((16 * $1 + 8)) $((16 * $2 + 8)) click 1
    sleep 0.3
}
pen_click() {  # cell offsets from P0
    xdotool mousemove --window "$main" $(at "$1" "$2")
    sleep 0.1
    xdotool click 1
    sleep 0.3
}

pick_palette 1 0  # chip 1
pen_click 0 0
# A stroke over four cells, one move per cell.
xdotool mousemove --window "$main" $(at 0 2) mousedown 1
for dx in 1 2 3; do
    sleep 0.1
    xdotool mousemove --window "$main" $(at "$dx" 2)
done
sleep 0.1
xdotool mouseup 1
sleep 0.3
pick_palette 2 1  # chip 10
pen_click -2 4
# Right button on P0's cell picks chip 1 back.
xdotool mousemove --window "$main" $(at 0 0)
sleep 0.1
xdotool click 3
sleep 0.3
pen_click -4 0
pen_click -4 1
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers ctrl+z  # takes back the last click only
sleep 0.3
xdotool key --clearmodifiers ctrl+s

for _ in $(seq 1 50); do
    [ "$(sha1sum <"$map")" != "$blank" ] && break
    sleep 0.2
done
sleep 0.5

python3 - "$map" <<'PY' || fail "saved cells differ"
import struct, sys
data = open(sys.argv[1], "rb").read()
w, h = struct.unpack_from("<II", data)
assert (w, h) == (16, 16), (w, h)
assert len(data) == 8 + 2 * 17 * 17, len(data)
cells = {}
for x in range(17):
    for y in range(17):
        v = struct.unpack_from("<H", data, 8 + 2 * (x * 17 + y))[0]
        if v:
            cells[(x, y)] = v
if not cells:
    sys.exit("nothing painted")
# The pattern's leftmost cells are four columns left of P0's cell, its top row is P0's row.
cx = min(x for x, _ in cells) + 4
cy = min(y for _, y in cells)
pattern = {(0, 0): 1, (0, 2): 1, (1, 2): 1, (2, 2): 1, (3, 2): 1, (-2, 4): 10, (-4, 0): 1}
expected = {(cx + dx, cy + dy): v for (dx, dy), v in pattern.items()}
if cells != expected:
    sys.exit("cells %s, expected %s" % (sorted(cells.items()), sorted(expected.items())))
print("P0 lies in cell", (cx, cy))
PY

quit_through_exit_question "$main" "$pid"
pids=()
echo "PASS"
