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

# Without a display: a usage error is still one (status 2), anything else says in one line
# which variables name no display and ends with status 1, where Qt would abort.
for args in "" "--bogus" "$map" "-platform xcb $map"; do
    status=0
    # shellcheck disable=SC2086 # the cases are split into arguments on purpose
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR timeout 20 \
        "$tessellor" $args >/dev/null 2>"$work/err" || status=$?
    case "$args" in
        --bogus)
            [ "$status" -eq 2 ] || fail "'tessellor $args' without a display: status $status"
            grep -q '^usage: tessellor' "$work/err" || fail "'tessellor $args': no usage line"
            ;;
        *)
            [ "$status" -eq 1 ] || fail "'tessellor $args' without a display: status $status"
            [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'tessellor $args' said: $(cat "$work/err")"
            grep -q 'DISPLAY.*WAYLAND_DISPLAY' "$work/err" || fail "no display named: $(cat "$work/err")"
            ;;
    esac
done

"$tessellor" "$map" &
pid=$!
pids+=("$pid")

main=$(find_window '^small\.map - Tessellor$') || fail "no main window titled 'small.map - Tessellor'"
palette=$(find_window '^MapChip$') || fail "no palette window titled 'MapChip'"
[ -n "$main" ] && [ -n "$palette" ] || fail "windows not found"
sleep 1

# The palette is an ordinary frame window owned by the main frame: typed normal, naming the
# frame as its owner, and asking for the minimise and maximise boxes and functions.
type=$(xprop -id "$palette" _NET_WM_WINDOW_TYPE)
[[ $type == *"= _NET_WM_WINDOW_TYPE_NORMAL" ]] || fail "palette typed: $type"
owner=$(xprop -id "$palette" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
[ -n "$owner" ] && [ $((owner)) -eq "$main" ] || fail "palette's owner is '$owner', not $main"
IFS=', ' read -r -a motif <<<"$(xprop -id "$palette" _MOTIF_WM_HINTS | sed 's/.*= //')"
# functions: minimise 0x8, maximise 0x10; decorations: minimise 0x20, maximise 0x40
(((motif[1] & 0x18) == 0x18 && (motif[2] & 0x60) == 0x60)) || fail "palette's hints: ${motif[*]}"

shot="$work/screen.png"
import -window root "$shot" || fail "screenshot failed"
[ -s "$shot" ] || fail "empty screenshot"
colours=$(convert "$shot" -format %k info:)
[ "$colours" -gt 2 ] || fail "screenshot holds $colours colours: nothing drawn"
if [ -n "${TESSELLOR_E2E_KEEP_SHOT:-}" ]; then cp "$shot" "$TESSELLOR_E2E_KEEP_SHOT"; fi

ask_exit "$main"
count=$(xdotool search --onlyvisible --name '^Tessellor$' | wc -l)
[ "$count" -eq 1 ] || fail "$count question boxes instead of one"
xdotool key n
sleep 1
kill -0 "$pid" 2>/dev/null || fail "No ended the program"
xdotool search --onlyvisible --name '^small\.map - Tessellor$' >/dev/null || fail "No closed the main window"

quit_through_exit_question "$main" "$pid"
pids=()
echo "PASS"
