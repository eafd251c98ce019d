#!/usr/bin/env bash
# Starts the editor under a font configuration that knows only a Latin font: it says once on
# stderr that Japanese has no font and names the package to install. Started under the
# system's configuration, which has one, it says nothing of the kind.
set -euo pipefail
build=${1:?usage: japanese_font_test.sh BUILD_DIR}
tessellor="$build/tessellor"
source "$(dirname "$0")/e2e_lib.sh"

latin=$(fc-match -f '%{file}' 'DejaVu Sans:lang=en')
[ -f "$latin" ] || fail "no Latin font to start with"
fc-list ':lang=ja' | grep -q . || fail "the system has no font for Japanese, so the second half cannot run"
mkdir -p "$work/fonts" "$work/cache"
cp "$latin" "$work/fonts/"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/cache</cachedir>
</fontconfig>
CONF

# Runs the editor until its main frame is up and it has been left, its stderr in $1.
run_editor() {
    "$tessellor" 2>"$1" &
    local pid=$!
    pids+=("$pid")
    local main
    main=$(find_window '^無題 - Tessellor$') || fail "no main window"
    quit_through_exit_question "$main" "$pid"
    pids=()
}

FONTCONFIG_FILE="$work/fonts.conf" run_editor "$work/without.log"
said=$(grep -c 'no font for Japanese' "$work/without.log" || true)
[ "$said" -eq 1 ] || { cat "$work/without.log" >&2; fail "said $said times that no font covers Japanese"; }
grep 'no font for Japanese' "$work/without.log" | grep -q 'install fonts-ipafont-gothic' ||
    fail "the warning names no package: $(cat "$work/without.log")"

run_editor "$work/with.log"
grep -q 'no font for Japanese' "$work/with.log" && fail "warned with a Japanese font installed"
echo "PASS"
