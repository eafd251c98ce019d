#!/usr/bin/env bash
# A painted map is not thrown away at exit: after Yes to the exit question the editor asks
# whether to save; Escape (Cancel) keeps it running with the file untouched, and Return (Yes)
# saves the map and ends the program.
set -euo pipefail
build=${1:?usage: save_question_test.sh BUILD_DIR}
source "$(dirname "$0")/e2e_lib.sh"

# A fresh default map: W = H = 16, then 17 x 17 zero cells.
map="$work/save.map"
printf '\x10\x00\x00\x00\x10\x00\x00\x00' >"$map"
head -c 578 /dev/zero >>"$map"
blank=$(sha1sum <"$map")

"$build/tessellor" "$map" &
pid=$!
pids+=("$pid")
main=$(find_window '^save\.map - Tessellor$') || fail "no main window"
palette=$(find_window '^MapChip$') || fail "no palette window"
xdotool windowmove --sync "$palette" 900 0
# Chip 1 into the palette selection, then one pen click on the map.
xdotool mousemove --window "$palette" 24 8 click 1
xdotool mousemove --window "$main" 200 200 click 1

# Prints the id of a visible "Tessellor" box other than $1, if one shows.
other_box() {
    local id
    for id in $(xdotool search --onlyvisible --name '^Tessellor$' 2>/dev/null || true); do
        [ "$id" != "$1" ] && { echo "$id"; return 0; }
    done
    return 1
}
next_box() { poll other_box "$1"; }

# Yes to the exit question, then the save question, which Escape cancels.
ask_exit "$main"
exit_box=$question
xdotool key Return
save_box=$(next_box "$exit_box") || fail "no save question after Yes"
xdotool windowfocus --sync "$save_box"
xdotool key Escape
poll no_window '^Tessellor$' || true
kill -0 "$pid" 2>/dev/null || fail "Cancel ended the editor"
[ "$(sha1sum <"$map")" = "$blank" ] || fail "Cancel wrote the map"
find_window '^save\.map - Tessellor$' >/dev/null || fail "the main window went away"

# Again, and Return answers Yes, the default: the map is saved and the editor ends.
ask_exit "$main"
exit_box=$question
xdotool key Return
save_box=$(next_box "$exit_box") || fail "no save question the second time"
xdotool windowfocus --sync "$save_box"
xdotool key Return
poll process_gone "$pid" || true
kill -0 "$pid" 2>/dev/null && fail "editor still runs after saving"
wait "$pid" || fail "editor exited with status $?"
pids=()

python3 - "$map" <<'PY' || fail "saved cells differ"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert len(data) == 8 + 2 * 17 * 17, len(data)
cells = [struct.unpack_from("<H", data, 8 + 2 * i)[0] for i in range(17 * 17)]
painted = [v for v in cells if v]
if painted != [1]:
    sys.exit("non-zero cells %s, expected one cell of chip 1" % painted)
PY
echo "PASS"
