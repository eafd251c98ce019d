#!/usr/bin/env bash
# Fills a map with the fill tool, takes fills back and puts them back with Ctrl+Z, Ctrl+Y and
# Ctrl+Shift+Z, saves with Ctrl+S and compares the file with the expected bytes. Then fills
# another map, kills the editor and restores the fill from the recovery question of a new one.
set -euo pipefail
build=${1:?usage: fill_test.sh BUILD_DIR}
source "$(dirname "$0")/e2e_lib.sh"

blank_map() {  # W = H = 16, then 17 x 17 zero cells
    printf '\x10\x00\x00\x00\x10\x00\x00\x00' >"$1"
    head -c 578 /dev/zero >>"$1"
}
# The bytes of that map with every cell holding the chip.
filled_map() {
    python3 -c 'import struct, sys; sys.stdout.buffer.write(struct.pack("<II", 16, 16) + struct.pack("<H", int(sys.argv[1])) * 289)' "$1"
}

sheet="$work/chips.bmp"
write_chip_sheet "$sheet"
RED='#FF0A0A'

tessellor="$(cd "$build" && pwd)/tessellor"
start_editor() {  # map file; sets $pid, $main and $palette
    (cd "$work" && exec "$tessellor" "$1") &
    pid=$!
    pids+=("$pid")
    main=$(find_window "^$(basename "$1" | sed 's/\./\\./g') - Tessellor\$") || fail "no main window"
    palette=$(find_window '^MapChip$') || fail "no palette window"
    xdotool windowmove --sync "$palette" 900 0
}
load_sheet() { load_chip_sheet "$main" "$palette" "$sheet"; }
pick() {  # chip n of the palette's top row; its frame shows the pick
    xdotool mousemove --window "$palette" $((16 * $1 + 8)) 8 click 1
    wait_pixel "$palette" $((16 * $1)) 0 "$RED"
}
# The fill tool's button is the only one with pure blue in its image (the paint it pours).
fill_button_at() {  # prints "x y" of a pixel of it, or nothing
    local pixels
    pixels=$(import -silent -window "$main" -crop 1200x120+0+0 -depth 8 txt:-)
    awk '/#0000FF/ { sub(":", "", $1); print $1; exit }' <<<"$pixels" | tr , ' '
}
has_fill_button() { [ -n "$(fill_button_at)" ]; }
choose_fill_tool() {
    wait_until "the fill button on the tool bar" has_fill_button
    xdotool mousemove --window "$main" $(fill_button_at) click 1
}
# Two points inside the map whatever the bars' height: the view starts below them at most
# 120 pixels down, and the map's 17 cells of 16 pixels reach past both.
P1="100 200"
P2="250 260"
shows() {  # chip n at both points
    wait_pixel "$main" $P1 "$(chip "$1")"
    wait_pixel "$main" $P2 "$(chip "$1")"
}
key() {
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers "$@"
}

# Fills, undone and redone; the saved file holds the fill that stands.
map="$work/fill.map"
blank_map "$map"
blank=$(sha1sum <"$map")
start_editor "$map"
load_sheet
choose_fill_tool
pick 1
xdotool mousemove --window "$main" $P1 click 1
shows 1
pick 2
xdotool mousemove --window "$main" $P2 click 1
shows 2
key ctrl+z
shows 1
key ctrl+z
shows 0
key ctrl+y
shows 1
key ctrl+shift+z
shows 2
key ctrl+z
shows 1
key ctrl+s
wait_until "the map to be saved" file_changed "$map" "$blank"
cmp "$map" <(filled_map 1) || fail "saved bytes differ from a map of chip 1"
quit_through_exit_question "$main" "$pid"
pids=()

# A fill reaches the journal: killed after it, the editor's work comes back and saves whole.
map="$work/killed.map"
blank_map "$map"
start_editor "$map"
load_sheet
choose_fill_tool
pick 3
xdotool mousemove --window "$main" $P1 click 1
shows 3
sleep 1.5  # the journal is on disk within a second of the button coming up
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pids=()
"$tessellor" &
pid=$!
pids+=("$pid")
question=$(find_window '^Tessellor$') || fail "no recovery question"
xdotool windowfocus --sync "$question" key Return
# Loading the chip sheet named the document after it; the restored window keeps that title.
main=$(find_window ' - Tessellor$') || fail "no main window after the restore"
key ctrl+s
wait_until "the restored map to be saved" file_changed "$map" "$blank"
cmp "$map" <(filled_map 3) || fail "restored bytes differ from a map of chip 3"
quit_through_exit_question "$main" "$pid"
pids=()
echo "PASS"
