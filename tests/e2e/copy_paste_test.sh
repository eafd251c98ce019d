#!/usr/bin/env bash
# Two running editors: a block selected with the select tool in the first is copied with
# Ctrl+C, read back from the X clipboard under its MIME type, pasted with Ctrl+V into the
# second at the mouse, and found in the second's saved file.
set -euo pipefail
build=${1:?usage: copy_paste_test.sh BUILD_DIR}
source "$(dirname "$0")/e2e_lib.sh"

# 16 x 16 maps; in the source every cell holds 100 x + y + 1, so a block tells where it came
# from; the target is all zero.
python3 - "$work/source.map" "$work/target.map" <<'PY'
import struct, sys
for path, value in ((sys.argv[1], lambda x, y: 100 * x + y + 1), (sys.argv[2], lambda x, y: 0)):
    cells = b"".join(struct.pack("<H", value(x, y)) for x in range(17) for y in range(17))
    open(path, "wb").write(struct.pack("<II", 16, 16) + cells)
PY
blank=$(sha1sum <"$work/target.map")

palette_of() { timeout 20 xdotool search --sync --onlyvisible --pid "$1" --name '^MapChip$' | head -n 1; }

"$build/tessellor" "$work/source.map" &
pids+=($!)
source=$(find_window '^source\.map - Tessellor$') || fail "no source window"
xdotool windowmove --sync "$(palette_of "${pids[0]}")" 900 0
"$build/tessellor" "$work/target.map" &
pids+=($!)
target=$(find_window '^target\.map - Tessellor$') || fail "no target window"
xdotool windowmove --sync "$target" 0 520
xdotool windowmove --sync "$(palette_of "${pids[1]}")" 900 520

# The map tool bar's first button, the select tool, sits at the start of the second bar row.
SELECT_X=24
SELECT_Y=64
P0X=200
P0Y=200
wait_until "the tool bars to be drawn" area_colours_over "$source" 0 $((SELECT_Y - 12)) 120 24 2
xdotool mousemove --window "$source" $SELECT_X $SELECT_Y click 1
# The selection's hatched frame grows with every cell the drag reaches, so each move is seen
# handled before the next one comes, which Qt would otherwise fold into it.
reds() {
    import -silent -window "$source" -crop 112x128+$((P0X - 24))+$((P0Y - 24)) -depth 8 txt:- |
        grep -c ' #FF0A0A ' || true
}
more_reds_than() { [ "$(reds)" -gt "$1" ]; }
# From P0's cell two columns right and three rows down: a 3 x 4 block.
xdotool mousemove --window "$source" $P0X $P0Y mousedown 1
wait_until "the selection frame" more_reds_than 0
for step in 1 2 3; do
    shown=$(reds)
    xdotool mousemove --window "$source" $((P0X + 32 * step / 3)) $((P0Y + 16 * step))
    wait_until "the selection frame to grow" more_reds_than "$shown"
done
xdotool mouseup 1
xdotool windowfocus --sync "$source"
xdotool key --clearmodifiers ctrl+c
clipboard_block() { xclip -selection clipboard -t application/x-tessellor-mapblock -o 2>/dev/null; }
clipboard_holds_block() { clipboard_block >/dev/null; }
wait_until "the block on the clipboard" clipboard_holds_block

block=$(clipboard_block | xxd -p | tr -d '\n')
python3 - "$block" >"$work/corner" <<'PY' || fail "clipboard block: $block"
import struct, sys
data = bytes.fromhex(sys.argv[1])
if len(data) != 2 * 3 * 4 + 6:
    sys.exit("block of %d bytes" % len(data))
w, h = struct.unpack_from("<HH", data)
cells = struct.unpack_from("<%dH" % (w * h), data, 4)
x0, y0 = divmod(cells[0] - 1, 100)
expected = [100 * (x0 + i) + (y0 + j) + 1 for j in range(h) for i in range(w)]
if (w, h) != (3, 4) or list(cells) != expected or data[-2:] != b"\0\0":
    sys.exit("block %dx%d %s" % (w, h, list(cells)))
print(x0, y0)
PY
corner=$(cat "$work/corner")

# Paste in the second editor with the mouse four columns left and one row down of P0, so the
# block stays inside the saved map.
xdotool mousemove --window "$target" $((P0X - 64)) $((P0Y + 16))
xdotool windowfocus --sync "$target"
xdotool key --clearmodifiers ctrl+v ctrl+s
wait_until "the target map to be saved" file_changed "$work/target.map" "$blank"

python3 - "$work/target.map" $corner <<'PY' || fail "pasted cells differ"
import struct, sys
data = open(sys.argv[1], "rb").read()
x0, y0 = int(sys.argv[2]), int(sys.argv[3])
cells = {}
for x in range(17):
    for y in range(17):
        v = struct.unpack_from("<H", data, 8 + 2 * (x * 17 + y))[0]
        if v:
            cells[(x, y)] = v
expected = {(x0 - 4 + i, y0 + 1 + j): 100 * (x0 + i) + (y0 + j) + 1
            for i in range(3) for j in range(4)}
if cells != expected:
    sys.exit("cells %s, expected %s" % (sorted(cells.items()), sorted(expected.items())))
PY

quit_through_exit_question "$source" "${pids[0]}"
quit_through_exit_question "$target" "${pids[1]}"
pids=()
echo "PASS"
