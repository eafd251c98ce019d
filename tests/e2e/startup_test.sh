#!/usr/bin/env bash
# Starts the editor on a small map under X, finds the main frame and the palette by their
# titles, takes a screenshot, then leaves through the exit question: No keeps it running,
# Yes ends it.
set -euo pipefail
build=${1:?usage: startup_test.sh BUILD_DIR}
tessellor="$build/tessellor"
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# W = 2, H = 1: 8 header bytes and 3 x 2 cells.
map="$work/small.map"
printf '\x02\x00\x00\x00\x01\x00\x00\x00\x01\x00\x02\x00\x03\x00\x00\x00\x00\x00\x00\x00' >"$map"

"$tessellor" "$map" &
pid=$!

find_window() {  # title regex; prints the window id
    timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
main=$(find_window '^small\.map - Tessellor$') || fail "no main window titled 'small.map - Tessellor'"
palette=$(find_window '^MapChip$') || fail "no palette window titled 'MapChip'"
[ -n "$main" ] && [ -n "$palette" ] || fail "windows not found"
sleep 1

shot="$work/screen.png"
import -window root "$shot" || fail "screenshot failed"
[ -s "$shot" ] || fail "empty screenshot"
colours=$(convert "$shot" -format %k info:)
[ "$colours" -gt 2 ] || fail "screenshot holds $colours colours: nothing drawn"
if [ -n "${TESSELLOR_E2E_KEEP_SHOT:-}" ]; then cp "$shot" "$TESSELLOR_E2E_KEEP_SHOT"; fi

ask_exit() {  # presses Alt+F4 on the main window and waits for the question
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers alt+F4
    question=$(find_window '^Tessellor$') || fail "no exit question after Alt+F4"
    xdotool windowfocus --sync "$question"
}

ask_exit
count=$(xdotool search --onlyvisible --name '^Tessellor$' | wc -l)
[ "$count" -eq 1 ] || fail "$count question boxes instead of one"
xdotool key n
sleep 1
kill -0 "$pid" 2>/dev/null || fail "No ended the program"
xdotool search --onlyvisible --name '^small\.map - Tessellor$' >/dev/null || fail "No closed the main window"

ask_exit
xdotool key Return
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then fail "the program still runs after Yes"; fi
wait "$pid" || fail "the program exited with status $?"
pid=
echo "PASS"
