#!/usr/bin/env bash
# Starts the editor with standard input, output or error closed, as a launcher or `2>&-` may
# leave them: each must be /dev/null in the running editor, never the X connection or a file
# it opens, and the editor must show its windows, load a chip sheet and leave as usual. Also
# with no font for Japanese, whose warning is written to standard error at start-up.
set -euo pipefail
build=${1:?usage: closed_streams_test.sh BUILD_DIR}
tessellor="$(cd "$build" && pwd)/tessellor"
source "$(dirname "$0")/e2e_lib.sh"

map="$work/streams.map"
printf '\x10\x00\x00\x00\x10\x00\x00\x00' >"$map"
head -c 578 /dev/zero >>"$map"
# A 128 x 128 sheet of one colour, #1450A0.
python3 - "$work/chips.bmp" <<'PY'
import struct, sys
pixels = bytes((0xA0, 0x50, 0x14)) * (128 * 128)
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, 128, 128, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + pixels)
PY
# A font configuration that knows only a Latin font.
latin=$(fc-match -f '%{file}' 'DejaVu Sans:lang=en')
mkdir -p "$work/fonts" "$work/cache"
cp "$latin" "$work/fonts/"
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
    "$work/fonts" "$work/cache" >"$work/latin.conf"

# The case's name, the descriptors it closes, then any VAR=VALUE for the editor.
run_case() {
    local name=$1 closed=$2 closing="" fd
    shift 2
    for fd in $closed; do closing+=" $fd>&-"; done
    (cd "$work" && eval "exec env $* \"\$tessellor\" \"\$map\" $closing") &
    local pid=$!
    pids+=("$pid")
    local main palette
    main=$(find_window '^streams\.map - Tessellor$') || fail "$name: no main window"
    palette=$(find_window '^MapChip$') || fail "$name: no palette window"
    for fd in $closed; do
        [ "$(readlink "/proc/$pid/fd/$fd")" = /dev/null ] ||
            fail "$name: descriptor $fd is $(readlink "/proc/$pid/fd/$fd"), not /dev/null"
    done
    xdotool windowmove --sync "$palette" 900 0
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers alt+f Down Down Return
    local dialog
    dialog=$(find_window '^Open Bitmap File$') || fail "$name: no chip sheet dialog"
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 0 chips.bmp
    xdotool key Return
    wait_pixel "$palette" 40 8 '#1450A0'
    process_gone "$pid" && fail "$name: the editor ended after the chip load"
    quit_through_exit_question "$main" "$pid"
    pids=()
}

run_case "stderr closed" 2
run_case "stdin closed" 0
run_case "all three closed" "0 1 2"
run_case "stderr closed, no Japanese font" 2 "FONTCONFIG_FILE=$work/latin.conf"
echo "PASS"
