#!/usr/bin/env bash
# Another program owns the clipboard with a map block: while it is stopped and never answers,
# Paste gives up and says "GlobalBuffer == NULL" (no freeze, no silent nothing); once it runs
# again, Paste reads its block.
set -euo pipefail
build=${1:?usage: clipboard_owner_test.sh BUILD_DIR}
source "$(dirname "$0")/e2e_lib.sh"

map="$work/target.map"
printf '\x10\x00\x00\x00\x10\x00\x00\x00' >"$map"
head -c 578 /dev/zero >>"$map"
blank=$(sha1sum <"$map")
# Whether the clipboard's owner offers a map block.
owns_block() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -c x-tessellor-mapblock >/dev/null; }

# A 2 x 1 block: cells 5 and 6.
printf '\x02\x00\x01\x00\x05\x00\x06\x00\x00\x00' >"$work/block"

xclip -quiet -selection clipboard -t application/x-tessellor-mapblock -i "$work/block" \
    >/dev/null 2>&1 &
owner=$!
pids+=("$owner")
poll owns_block || true
kill -STOP "$owner"

"$build/tessellor" "$map" &
pids+=($!)
main=$(find_window '^target\.map - Tessellor$') || fail "no main window"
xdotool mousemove --window "$main" 100 150
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers ctrl+v
message=$(find_window '^Tessellor$') || fail "no message while the clipboard's owner is stopped"
xdotool windowfocus --sync "$message"
xdotool key Return
poll no_window '^Tessellor$' || true
[ "$(sha1sum <"$map")" = "$blank" ] || fail "the map changed"

kill -CONT "$owner"
# It now answers the request the editor gave up on, and must survive doing so.
poll owns_block || fail "the clipboard's owner is gone after its late answer"
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers ctrl+v
xdotool key --clearmodifiers ctrl+s
poll file_changed "$map" "$blank" || true
python3 - "$map" <<'PY' || fail "the block from the running owner was not pasted"
import struct, sys
data = open(sys.argv[1], "rb").read()
cells = struct.unpack_from("<%dH" % (17 * 17), data, 8)
at = [i for i, v in enumerate(cells) if v]
# column by column: (x, y) is x * 17 + y, so the right neighbour is 17 further on
if len(at) != 2 or cells[at[0]] != 5 or at[1] != at[0] + 17 or cells[at[1]] != 6:
    sys.exit("cells %s" % [(i, cells[i]) for i in at])
PY


# A block too large for one X request (1000 x 1000 cells, cell (i, j) = i + 7 j) comes in
# chunks; pasted over the same cell, it covers the whole saved map.
kill "$owner" 2>/dev/null || true
python3 - "$work/big" <<'PY'
import struct, sys
w = h = 1000
cells = b"".join(struct.pack("<H", (i + 7 * j) % 65536) for j in range(h) for i in range(w))
open(sys.argv[1], "wb").write(struct.pack("<HH", w, h) + cells + b"\0\0")
PY
xclip -quiet -selection clipboard -t application/x-tessellor-mapblock -i "$work/big" \
    >/dev/null 2>&1 &
pids+=($!)
poll owns_block || true
before=$(sha1sum <"$map")
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers ctrl+v
xdotool key --clearmodifiers ctrl+s
poll file_changed "$map" "$before" || true
python3 - "$map" <<'PY' || fail "the large block was not pasted whole"
import struct, sys
data = open(sys.argv[1], "rb").read()
cells = struct.unpack_from("<%dH" % (17 * 17), data, 8)
first = cells.index(5)  # where the small block's first cell went: block cell (5, 0)
x0, y0 = divmod(first, 17)
x0, y0 = x0 - 5, y0
for x in range(x0, 17):
    for y in range(y0, 17):
        if cells[x * 17 + y] != (x - x0) + 7 * (y - y0):
            sys.exit("cell (%d, %d) holds %d" % (x, y, cells[x * 17 + y]))
PY

quit_through_exit_question "$main" "${pids[1]}"
kill "${pids[2]}" 2>/dev/null || true
pids=()
echo "PASS"
