#!/usr/bin/env bash
# Loads a chip sheet through the File menu's dialog, paints a map with the pen, a palette pick
# and a right-button pick, takes one stroke back with Ctrl+Z, saves with Ctrl+S and checks every
# cell of the saved file; then leaves through the exit question.
set -euo pipefail
build=${1:?usage: paint_test.sh BUILD_DIR}
source "$(dirname "$0")/e2e_lib.sh"

# A fresh default map: W = H = 16, then 17 x 17 zero cells.
map="$work/paint.map"
printf '\x10\x00\x00\x00\x10\x00\x00\x00' >"$map"
head -c 578 /dev/zero >>"$map"
blank=$(sha1sum <"$map")

# Chips of one colour each, so every cell the editor draws can be told apart on the screen.
sheet="$work/chips.bmp"
write_chip_sheet "$sheet"
RED='#FF0A0A'

# Started in the scratch folder, where the file dialog then opens: a name typed there alone
# leaves the dialog no folder to change to while the rest is still being typed.
tessellor="$(cd "$build" && pwd)/tessellor"
(cd "$work" && exec "$tessellor" "$map") &
pid=$!
pids+=("$pid")
main=$(find_window '^paint\.map - Tessellor$') || fail "no main window"
palette=$(find_window '^MapChip$') || fail "no palette window"
# Without a window manager both windows open at the top-left; keep the palette off the view.
xdotool windowmove --sync "$palette" 900 0

# The chip sheet, through File, its third item, and the file dialog; both windows then show it.
load_chip_sheet "$main" "$palette" "$sheet"

# P0 lies inside the view's map whatever the bars' exact height; every later point is whole
# cells away from it, so the saved cells must show the same shape around P0's cell.
P0X=200
P0Y=200
at() { echo $((P0X + 16 * $1)) $((P0Y + 16 * $2)); }
pick_palette() {  # chip column and row of the palette (16 x 16 chips); its frame shows the pick
    xdotool mousemove --window "$palette" $((16 * $1 + 8)) $((16 * $2 + 8)) click 1
    wait_pixel "$palette" $((16 * $1)) $((16 * $2)) "$RED"
}
# A cell the pen paints shows its chip at once, so each press and move is seen handled before
# the next one comes, which Qt would otherwise fold into it.
painted() {  # cell offsets from P0, and the column and row of the chip it must show
    wait_pixel "$main" $(at "$1" "$2") "$(chip "$3" "$4")"
}
pen_click() {  # cell offsets from P0, and the selected chip's column and row
    xdotool mousemove --window "$main" $(at "$1" "$2") click 1
    painted "$@"
}

pick_palette 1 0  # chip 1
pen_click 0 0 1 0
# A stroke over four cells, one move per cell.
xdotool mousemove --window "$main" $(at 0 2) mousedown 1
painted 0 2 1 0
for dx in 1 2 3; do
    xdotool mousemove --window "$main" $(at "$dx" 2)
    painted "$dx" 2 1 0
done
xdotool mouseup 1
pick_palette 2 1  # chip 10
pen_click -2 4 2 1
# Right button on P0's cell picks chip 1 back.
xdotool mousemove --window "$main" $(at 0 0) click 3
wait_pixel "$palette" 16 0 "$RED"
pen_click -4 0 1 0
pen_click -4 1 1 0
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers ctrl+z  # takes back the last click only
painted -4 1 0 0
xdotool key --clearmodifiers ctrl+s
wait_until "the map to be saved" file_changed "$map" "$blank"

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
