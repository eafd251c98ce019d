#!/usr/bin/env bash
# Two editors on one map: after the first saves, the second's Save asks before it overwrites the
# first one's file; No (Escape) leaves that file as it is, Yes (Return) replaces it.
set -euo pipefail
build=${1:?usage: changed_on_disk_test.sh BUILD_DIR}
source "$(dirname "$0")/e2e_lib.sh"

map="$work/shared.map"
printf '\x10\x00\x00\x00\x10\x00\x00\x00' >"$map"
head -c 578 /dev/zero >>"$map"
inode() { stat -c %i "$1"; }
inode_is_not() { [ "$(inode "$map")" != "$1" ]; }

start_editor() {
    "$build/tessellor" "$map" &
    started=$!
    pids+=("$started")
    window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$started" --name '^shared\.map - Tessellor$' | head -n 1)
    [ -n "$window" ] || fail "no main window for editor $started"
}
save() {
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers ctrl+s
}

start_editor
first=$started first_window=$window
start_editor
second=$started second_window=$window

# The first editor's Save asks nothing: the file is as it read it.
before=$(inode "$map")
save "$first_window"
wait_until "the first editor's save" inode_is_not "$before"
no_window '^Tessellor$' || fail "the first editor asked before saving its own file"
saved_by_first=$(inode "$map")

# The second editor read the file before that save: it asks, and No keeps the first one's file.
save "$second_window"
question=$(find_window "^Tessellor$") || fail "no question before overwriting a changed file"
xdotool windowfocus --sync "$question"
xdotool key Escape
wait_until "the question to close" no_window '^Tessellor$'
[ "$(inode "$map")" = "$saved_by_first" ] || fail "No overwrote the other editor's file"

# Asked again, Yes replaces it.
save "$second_window"
question=$(find_window '^Tessellor$') || fail "no question the second time"
xdotool windowfocus --sync "$question"
xdotool key Return
wait_until "the second editor's save" inode_is_not "$saved_by_first"

quit_through_exit_question "$first_window" "$first"
quit_through_exit_question "$second_window" "$second"
pids=()
echo "PASS"
