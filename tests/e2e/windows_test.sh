#!/usr/bin/env bash
# The editor's windows as one program under X: the command line's options, the palette owned
# by the main frame, the frame's accelerators pressed in the palette, the about box owned by
# and centred over the frame, and no settings file left behind by Qt's file dialog.
set -euo pipefail
build=${1:?usage: windows_test.sh BUILD_DIR}
tessellor="$(cd "$build" && pwd)/tessellor"
source "$(dirname "$0")/e2e_lib.sh"

# --help and --version answer without a display; an option is never opened as a map.
out=$(env -u DISPLAY "$tessellor" --help) || fail "--help exited with $?"
[[ $out == "usage: tessellor [options] [MAP]"* ]] || fail "--help printed: $out"
out=$(env -u DISPLAY "$tessellor" --version) || fail "--version exited with $?"
[[ $out =~ ^tessellor\ [0-9]+(\.[0-9]+)+$ ]] || fail "--version printed: $out"
for bad in "-x" "-x map.map" "-"; do
    status=0
    # shellcheck disable=SC2086 # the cases are split into arguments on purpose
    (cd "$work" && timeout 20 "$tessellor" $bad >/dev/null 2>"$work/err") || status=$?
    [ "$status" -eq 2 ] || fail "'tessellor $bad' exited with $status, not 2"
    grep -q '^usage: tessellor' "$work/err" || fail "'tessellor $bad' gave no usage line"
done

# W = H = 16 and 17 x 17 zero cells; one copy named like an option, opened after "--".
map="$work/keys.map"
printf '\x10\x00\x00\x00\x10\x00\x00\x00' >"$map"
head -c 578 /dev/zero >>"$map"
cp "$map" "$work/-dash.map"
(cd "$work" && exec "$tessellor" -- -dash.map) &
pids+=($!)
dash=$(find_window '^-dash\.map - Tessellor$') || fail "'--' did not let -dash.map open"
quit_through_exit_question "$dash" "${pids[0]}"
pids=()

# A home and config folder of its own, to see whether anything is stored there.
mkdir -p "$work/home" "$work/config"
HOME="$work/home" XDG_CONFIG_HOME="$work/config" "$tessellor" "$map" &
pid=$!
pids+=("$pid")
main=$(find_window '^keys\.map - Tessellor$') || fail "no main window"
palette=$(find_window '^MapChip$') || fail "no palette window"
xdotool windowmove --sync "$palette" 900 0

owner=$(xprop -id "$palette" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
[ -n "$owner" ] && [ $((owner)) -eq "$main" ] || fail "palette's WM_TRANSIENT_FOR is '$owner', not $main"

# Chip 1, then two pen clicks a few cells apart; in the palette Ctrl+Z takes back the second
# and Ctrl+S saves: one cell of chip 1 in the file shows both keys reached the frame.
xdotool mousemove --window "$palette" 24 8 click 1
wait_pixel "$palette" 16 0 '#FF0A0A'
# Each click carries its own position, and the editor takes its input in order.
for x in 200 264; do xdotool mousemove --window "$main" $x 200 click 1; done
xdotool windowfocus --sync "$palette"
palette_focused() { [ "$(xdotool getwindowfocus)" -eq "$palette" ]; }
wait_until "the palette to take the focus" palette_focused
blank=$(sha1sum <"$map")
xdotool key --clearmodifiers ctrl+z ctrl+s
# An undo that took back both clicks would save the same bytes, so the check below tells.
poll file_changed "$map" "$blank" || true
python3 - "$map" <<'PY' || fail "keys pressed in the palette did not undo and save"
import struct, sys
data = open(sys.argv[1], "rb").read()
cells = struct.unpack_from("<%dH" % (17 * 17), data, 8)
used = [v for v in cells if v]
if used != [1]:
    sys.exit("non-zero cells %s, expected one cell of chip 1" % used)
PY

# Qt's file dialog, opened with Ctrl+O from the palette and cancelled.
before=$(xdotool search --onlyvisible --name '.' | sort)
xdotool key --clearmodifiers ctrl+o
new_window() { comm -13 <(echo "$before") <(xdotool search --onlyvisible --name '.' | sort) | head -n 1; }
has_new_window() { [ -n "$(new_window)" ]; }
poll has_new_window || fail "Ctrl+O in the palette opened no file dialog"
dialog=$(new_window)
xdotool windowfocus --sync "$dialog"
xdotool key Escape
window_gone() { ! xdotool search --onlyvisible --name '.' | grep -qx "$1"; }
wait_until "the file dialog to close" window_gone "$dialog"

# The about box through the Help menu: owned by the frame and centred over it.
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+h a
about=$(find_window '^Tessellorのﾊﾞｰｼﾞｮﾝ情報$') || fail "no about box"
owner=$(xprop -id "$about" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
[ -n "$owner" ] && [ $((owner)) -eq "$main" ] || fail "about box's WM_TRANSIENT_FOR is '$owner'"
centre() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}
read -r mx my < <(centre "$main")
read -r ax ay < <(centre "$about")
# With no window manager Qt leaves room for the frame one would add (10 x 40 pixels), so the
# box's client area may sit that much left of and above the frame's centre; the screen's
# centre is hundreds of pixels away.
dx=$((mx - ax))
dy=$((my - ay))
[ "$dx" -ge -2 ] && [ "$dx" -le 12 ] && [ "$dy" -ge -2 ] && [ "$dy" -le 42 ] ||
    fail "about box centred at $ax,$ay, frame at $mx,$my"
xdotool windowfocus --sync "$about"
xdotool key Escape
wait_until "the about box to close" window_gone "$about"

quit_through_exit_question "$main" "$pid"
pids=()
stored=$(find "$work/config" "$work/home" -mindepth 1)
[ -z "$stored" ] || fail "the editor left settings behind: $stored"
echo "PASS"
