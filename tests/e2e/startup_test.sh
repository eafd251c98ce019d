#!/usr/bin/env bash
# Starts the editor on a small map under X, finds the main frame and the palette by their
# titles, takes a screenshot, then leaves through the exit question: No keeps it running,
# Yes ends it.
set -euo pipefail
build=${1:?usage: startup_test.sh BUILD_DIR}
tessellor="$build/tessellor"
source "$(dirname "$0")/e2e_lib.sh"

# W = 2, H = 1: 8 header bytes and 3 x 2 cells.
map="$work/small.map"
printf '\x02\x00\x00\x00\x01\x00\x00\x00\x01\x00\x02\x00\x03\x00\x00\x00\x00\x00\x00\x00' >"$map"

"$tessellor" "$map" &
pid=$!
pids+=("$pid")

main=$(find_window '^small\.map - Tessellor$') || fail "no main window titled 'small.map - Tessellor'"
palette=$(find_window '^MapChip$') || fail "no palette window titled 'MapChip'"
[ -n "$main" ] && [ -n "$palette" ] || fail "windows not found"

shot="$work/screen.png"
drawn() {
    import -window root "$shot" || fail "screenshot failed"
    [ -s "$shot" ] || fail "empty screenshot"
    [ "$(convert "$shot" -format %k info:)" -gt 2 ]
}
wait_until "the windows to be drawn: the screen holds no more than 2 colours" drawn
if [ -n "${TESSELLOR_E2E_KEEP_SHOT:-}" ]; then cp "$shot" "$TESSELLOR_E2E_KEEP_SHOT"; fi

ask_exit "$main"
count=$(xdotool search --onlyvisible --name '^Tessellor$' | wc -l)
[ "$count" -eq 1 ] || fail "$count question boxes instead of one"
xdotool key n
wait_until "the question to close after No" no_window '^Tessellor$'
kill -0 "$pid" 2>/dev/null || fail "No ended the program"
xdotool search --onlyvisible --name '^small\.map - Tessellor$' >/dev/null || fail "No closed the main window"

quit_through_exit_question "$main" "$pid"
pids=()
echo "PASS"
