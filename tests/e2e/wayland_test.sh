#!/usr/bin/env bash
# Starts the editor on Qt's Wayland platform under a headless Weston, checks that the main frame
# and the palette are mapped with their titles and the desktop entry's app id, then leaves
# through File -> exit and Yes to the exit question. Headless Weston has no seat, so the editor
# is driven through its accessibility interface on a private session bus. Exits 77 (skipped)
# when the compositor cannot start.
set -euo pipefail
build=${1:?usage: wayland_test.sh BUILD_DIR}
if [ -z "${TESSELLOR_E2E_OWN_BUS:-}" ]; then
    # A bus of our own, so the accessibility registry holds no other program.
    command -v dbus-run-session >/dev/null || { echo "SKIP: no dbus-run-session"; exit 77; }
    TESSELLOR_E2E_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
tessellor="$build/tessellor"
probe="/usr/bin/python3 $(dirname "$0")/wayland_probe.py"
source "$(dirname "$0")/e2e_lib.sh"
skip() { echo "SKIP: $*"; exit 77; }

command -v weston >/dev/null || skip "weston is not installed"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=tessellor-e2e
# --debug lets weston-screenshooter take a picture for TESSELLOR_E2E_KEEP_SHOT.
weston --backend=headless-backend.so --use-pixman --debug --width=1024 --height=768 \
    --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
pids+=("$weston_pid")
weston_settled() { [ -S "$XDG_RUNTIME_DIR/$socket" ] || process_gone "$weston_pid"; }
poll weston_settled || true
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    tail -n 5 "$work/weston.log" >&2
    skip "the headless compositor did not start"
fi

# Start the accessibility registry before the editor, so the editor finds it at start-up.
$probe showing 0 2>/dev/null || true

# W = 2, H = 1: 8 header bytes and 3 x 2 cells.
map="$work/small.map"
printf '\x02\x00\x00\x00\x01\x00\x00\x00\x01\x00\x02\x00\x03\x00\x00\x00\x00\x00\x00\x00' >"$map"

WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    WAYLAND_DEBUG=client "$tessellor" "$map" 2>"$work/wayland.log" &
pid=$!
pids+=("$pid")

main='small.map - Tessellor'
$probe showing "$pid" "$main" MapChip || fail "the editor shows not both windows"
$probe mapped "$work/wayland.log" "$main" MapChip || fail "not both windows mapped"
# Both windows carry the desktop entry's id, and the palette is no xdg child of the frame:
# Weston would give the palette the keyboard at every click on the frame. (Headless Weston has
# no seat, so the click itself cannot be made here.)
$probe named "$work/wayland.log" org.tessellor.Tessellor "$main" MapChip ||
    fail "the windows are not named after the desktop entry, or the palette is a child"
if [ -n "${TESSELLOR_E2E_KEEP_SHOT:-}" ]; then
    (cd "$work" && WAYLAND_DISPLAY=$socket weston-screenshooter && cp wayland-screenshot-*.png "$TESSELLOR_E2E_KEEP_SHOT")
fi

$probe press "$pid" "$main" 'ｱﾌﾟﾘｹｰｼｮﾝの終了(X)' || fail "no exit item in the File menu"
$probe text "$pid" Tessellor '本当に終了しますか？' || fail "no exit question"
$probe press "$pid" Tessellor 'はい(Y)' || fail "no Yes in the exit question"
wait_until "the editor to end after Yes" process_gone "$pid"
wait "$pid" || fail "editor exited with status $?"
pids=("$weston_pid")
echo "PASS"
