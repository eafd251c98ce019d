# Shared by the end-to-end scripts: a scratch folder, the editors started, waiting for what the
# editor shows or writes, and leaving through the exit question. Source it after
# `set -euo pipefail`.
work=$(mktemp -d)
# The editors' recovery journals go to the scratch folder, never the user's own state folder.
export XDG_STATE_HOME="$work/state"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Prints the id of the first visible window whose title matches the regex.
find_window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

# Runs the command until it succeeds, polling, for at most E2E_TIMEOUT seconds (20); false when
# the time ran out.
poll() {
    local deadline=$((SECONDS + ${E2E_TIMEOUT:-20}))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# As poll, but fails naming what it waited for. Input the editor has not handled yet stays
# queued in order, so waiting for what the last input shows also waits for all input before it.
wait_until() {
    local what=$1
    shift
    poll "$@" || fail "timed out waiting for $what"
}

# The colour of a window's pixel (x, y) as #RRGGBB, and whether it is the given one.
pixel() { import -silent -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR == 2 { print $3 }'; }
pixel_is() { [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }
wait_pixel() { wait_until "pixel ($2, $3) of window $1 to turn $4" pixel_is "$@"; }

# Whether a window's W x H area at (x, y) holds a pixel of the colour #RRGGBB, or more colours
# than the count.
area_has() { import -silent -window "$1" -crop "$4x$5+$2+$3" -depth 8 txt:- | grep -q " $6 "; }
area_colours_over() {
    [ "$(import -silent -window "$1" -crop "$4x$5+$2+$3" -depth 8 png:- | convert png:- -format %k info:)" -gt "$6" ]
}

no_window() { ! xdotool search --onlyvisible --name "$1" >/dev/null; }
file_changed() { [ "$(sha1sum <"$1")" != "$2" ]; }
process_gone() { ! kill -0 "$1" 2>/dev/null; }

# Presses Alt+F4 on a main window and focuses the exit question it raises.
ask_exit() {
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers alt+F4
    question=$(find_window '^Tessellor$') || fail "no exit question after Alt+F4"
    xdotool windowfocus --sync "$question"
}

# Answers Yes to the exit question of a main window and checks the process ends cleanly.
quit_through_exit_question() {
    local window=$1 pid=$2
    ask_exit "$window"
    xdotool key Return
    wait_until "editor $pid to end after Yes" process_gone "$pid"
    wait "$pid" || fail "editor $pid exited with status $?"
}

# Writes a 128 x 128 chip sheet of 16 x 16 chips, each of one colour of its own, so every cell
# the editor draws can be told apart on the screen at every zoom level: chip (c, r) is
# `chip c r` (#RGB with R = 20 + 28 c, G = 20 + 28 r and B = 160; r is 0 when left out).
write_chip_sheet() {
    python3 - "$1" <<'PY'
import struct, sys
w = h = 128
rows = []
for y in range(h - 1, -1, -1):  # bottom-up
    rows.append(b"".join(bytes((160, 20 + 28 * (y // 16), 20 + 28 * (x // 16))) for x in range(w)))
pixels = b"".join(rows)
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + pixels)
PY
}
chip() { printf '#%02X%02X%02X' $((20 + 28 * $1)) $((20 + 28 * ${2:-0})) 160; }

# Loads a sheet of write_chip_sheet into the main window through File, its third item, and the
# file dialog, and waits until the palette shows it. Only the file's name is typed, so start
# the editor in the sheet's folder: the dialog opens there and has no folder to change to.
load_chip_sheet() {  # main window, palette window, sheet file
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers alt+f Down Down Return
    local dialog
    dialog=$(find_window '^Open Bitmap File$') || fail "no chip sheet dialog"
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 0 "$(basename "$3")"
    xdotool key Return
    wait_pixel "$2" 40 8 "$(chip 2 0)"
}
