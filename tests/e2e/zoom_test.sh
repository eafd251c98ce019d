#!/usr/bin/env bash
# Zooms with Ctrl + wheel at a pointer position and paints with the pen there after each zoom:
# the cell under the pointer stays, so the saved map holds one painted cell, with the last
# chip. Scrolled first, so no zoom runs into the map's edge.
set -euo pipefail
build=${1:?usage: zoom_test.sh BUILD_DIR}
source "$(dirname "$0")/e2e_lib.sh"

# A blank map: W = H = 200, then 201 x 201 zero cells.
map="$work/zoom.map"
python3 - "$map" <<'PY'
import struct, sys
open(sys.argv[1], "wb").write(struct.pack("<II", 200, 200) + bytes(2 * 201 * 201))
PY
blank=$(sha1sum <"$map")

# Chips of one colour each, so a chip shows in its own colour at every zoom level.
sheet="$work/chips.bmp"
write_chip_sheet "$sheet"
RED='#FF0A0A'

tessellor="$(cd "$build" && pwd)/tessellor"
(cd "$work" && exec "$tessellor" "$map") &
pid=$!
pids+=("$pid")
main=$(find_window '^zoom\.map - Tessellor$') || fail "no main window"
palette=$(find_window '^MapChip$') || fail "no palette window"
xdotool windowmove --sync "$palette" 900 0

load_chip_sheet "$main" "$palette" "$sheet"

# P lies inside the view whatever the bars' exact height.
PX=301
PY=257
pick_palette() {  # chip column and row of the palette; its frame shows the pick
    xdotool mousemove --window "$palette" $((16 * $1 + 8)) $((16 * $2 + 8)) click 1
    wait_pixel "$palette" $((16 * $1)) $((16 * $2)) "$RED"
}
pen_at_p() {  # the selected chip's column and row
    xdotool windowfocus --sync "$main"
    xdotool mousemove --window "$main" "$PX" "$PY" click 1
    wait_pixel "$main" "$PX" "$PY" "$(chip "$1" "$2")"
}
ctrl_wheel() {  # button 4 (in) or 5 (out), notches
    xdotool mousemove --window "$main" "$PX" "$PY" keydown ctrl
    for _ in $(seq "$2"); do xdotool click "$1"; done
    xdotool keyup ctrl
}

# Ten notches down and ten right, 480 pixels each way, without Ctrl: a scroll, not a zoom.
xdotool windowfocus --sync "$main"
xdotool mousemove --window "$main" "$PX" "$PY"
for _ in $(seq 10); do xdotool click 5 click 7; done
pick_palette 1 0
pen_at_p 1 0
ctrl_wheel 4 2  # two levels in: 3 screen pixels per map pixel
pick_palette 2 1
pen_at_p 2 1
ctrl_wheel 5 3  # three levels out: 1/2
pick_palette 3 2
pen_at_p 3 2
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers ctrl+s
wait_until "the map to be saved" file_changed "$map" "$blank"

python3 - "$map" <<'PY' || fail "saved cells differ"
import struct, sys
data = open(sys.argv[1], "rb").read()
w, h = struct.unpack_from("<II", data)
assert (w, h) == (200, 200), (w, h)
cells = {}
for x in range(201):
    for y in range(201):
        v = struct.unpack_from("<H", data, 8 + 2 * (x * 201 + y))[0]
        if v:
            cells[(x, y)] = v
# Chip (3, 2) of 8 to a row is index 19; the scroll put the cell well inside the map.
if len(cells) != 1 or list(cells.values()) != [19]:
    sys.exit("painted cells %s, expected one cell of 19" % sorted(cells.items()))
(x, y), = cells
if x < 30 or y < 30:
    sys.exit("the cell %s lies where no scroll went" % ((x, y),))
print("P lies in cell", (x, y))
PY

quit_through_exit_question "$main" "$pid"
pids=()
echo "PASS"
