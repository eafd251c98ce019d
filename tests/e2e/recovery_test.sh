#!/usr/bin/env bash
# Paints with the pen, kills the editor with SIGKILL at random moments (sometimes in mid-stroke),
# starts it again, answers Yes to the recovery question and saves: the file must be byte for
# byte what a normal save of the same strokes wrote after some edit, and never lose an edit
# that finished a second or more before the kill. Then two editors at once, each killed, each
# recovered by a new editor into its own file. Journals live in the scratch state folder.
set -euo pipefail
build=${1:?usage: recovery_test.sh BUILD_DIR}
source "$(dirname "$0")/e2e_lib.sh"

# Every random choice (edit counts, kill moments, kills in mid-stroke) comes from one seed;
# TESSELLOR_SEED=N replays a run's choices, though not the machine's timing.
seed=${TESSELLOR_SEED:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}
RANDOM=$seed
echo "seed $seed (TESSELLOR_SEED=$seed replays it)"

journals="$XDG_STATE_HOME/tessellor"

blank_map() {  # W = H = 16, then 17 x 17 zero cells
    printf '\x10\x00\x00\x00\x10\x00\x00\x00' >"$1"
    head -c 578 /dev/zero >>"$1"
}
inode() { stat -c %i "$1"; }
now() { date +%s.%N; }

# The first visible window of the editor $pid whose title matches the regex.
own_window() { timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name "$1" | head -n 1; }

# Starts an editor (extra arguments passed on) and sets $pid, $main and $palette; the map view
# of the main window at (MX, MY) and its palette beside it.
MX=0
MY=0
start_editor() {
    local title=$1
    shift
    "$build/tessellor" "$@" &
    pid=$!
    pids+=("$pid")
    main=$(find_window "$title") || fail "no main window titled $title"
    palette=$(own_window '^MapChip$') || fail "no palette window"
}
place_windows() {
    xdotool windowmove --sync "$main" "$MX" "$MY"
    xdotool windowmove --sync "$palette" $((MX + 660)) "$MY"
}

# The edits, each finished when its mouse button comes up (or its key is pressed). Positions
# are window-relative, so every editor paints the same cells.
P0X=200
P0Y=200
at() { echo $((P0X + 16 * $1)) $((P0Y + 16 * $2)); }
pick() {  # chip column and row of the palette
    xdotool mousemove --window "$palette" $((16 * $1 + 8)) $((16 * $2 + 8)) click 1
}
click_cell() {
    xdotool mousemove --window "$main" $(at "$1" "$2")
    xdotool click 1
}
# The pen stamps only the cells it is moved into, and moves that come too fast are merged, so a
# drag moves at a hand's pace to paint the same cells every time.
drag_cells() {  # from (x, y) rightwards over n cells
    xdotool mousemove --window "$main" $(at "$1" "$2") mousedown 1
    for d in $(seq 1 "$3"); do
        sleep 0.1
        xdotool mousemove --window "$main" $(at $(($1 + d)) "$2")
    done
    sleep 0.1
    xdotool mouseup 1
}
EDITS=10
edit() {
    case $1 in
        1) pick 1 0 && click_cell 0 0 ;;
        2) drag_cells -3 2 4 ;;
        3) pick 2 1 && click_cell -2 4 ;;
        4) drag_cells 1 -2 3 ;;
        5) xdotool windowfocus --sync "$main" key --clearmodifiers ctrl+z ;;
        6) pick 3 0 && click_cell 2 5 ;;
        7) drag_cells -4 -3 6 ;;
        8) click_cell 4 1 ;;
        9) pick 1 1 && drag_cells -1 6 2 ;;
        10) click_cell -5 -1 ;;
    esac
}

# Saves with Ctrl+S and waits until the file has been replaced.
save_and_wait() {
    local file=$1 before
    before=$(inode "$file")
    xdotool windowfocus --sync "$main" key --clearmodifiers ctrl+s
    for _ in $(seq 1 100); do
        [ "$(inode "$file")" != "$before" ] && return 0
        sleep 0.05
    done
    fail "$file was not saved"
}

# The normal run: every edit saved, each file kept as what that many edits look like.
normal="$work/normal.map"
blank_map "$normal"
cp "$normal" "$work/after-0.map"
start_editor '^normal\.map - Tessellor$' --no-recovery "$normal"
place_windows
for k in $(seq 1 "$EDITS"); do
    edit "$k"
    save_and_wait "$normal"
    cp "$normal" "$work/after-$k.map"
done
quit_through_exit_question "$main" "$pid"
pids=()
[ -e "$journals" ] && fail "--no-recovery made $journals"

# The most edits, from least to most, whose normal save the file equals (an undo can make two
# counts look alike); -1 when it equals none of them.
edits_in() {  # file, least, most
    for k in $(seq "$3" -1 "$2"); do
        cmp -s "$1" "$work/after-$k.map" && { echo "$k"; return; }
    done
    echo -1
}

# Edits 1..count on the current editor; the first one is given a second to reach the disk, so
# there is always work to recover. Prints the finish time of each edit, one a line.
paint() {
    local count=$1 k
    for k in $(seq 1 "$count"); do
        edit "$k"
        now
        if [ "$k" = 1 ]; then sleep 1.1; else sleep "0.$((RANDOM % 5))"; fi
    done
}

# Edits finished a second or more before the kill.
finished_before() {  # kill time, finish times file
    awk -v kill="$1" '$1 <= kill - 1.0 { n++ } END { print n + 0 }' "$2"
}

# Answers Yes to the recovery question of a new editor, saves the restored map and checks it.
recover_and_check() {  # file expected in the title, minimum edits, most edits
    local file=$1 least=$2 most=$3 name got before
    name=$(basename "$file")
    "$build/tessellor" &
    pid=$!
    pids+=("$pid")
    question=$(own_window '^Tessellor$') || fail "no recovery question"
    xdotool windowfocus --sync "$question" key Return
    main=$(own_window "^${name//./\\.} - Tessellor$") || fail "$name was not restored"
    before=$(inode "$file")
    save_and_wait "$file"
    got=$(edits_in "$file" "$least" "$most")
    if [ "$got" -lt 0 ]; then
        python3 - "$file" "$work"/after-*.map <<'PY' >&2
import sys
a = open(sys.argv[1], "rb").read()
for p in sys.argv[2:]:
    b = open(p, "rb").read()
    print(p.rsplit("/", 1)[1], [((i - 8) // 2 // 17, (i - 8) // 2 % 17, a[i], b[i]) for i in range(8, len(a), 2) if a[i:i + 2] != b[i:i + 2]])
PY
        fail "$name is no normal save of $least to $most edits"
    fi
    echo "recovered $name: $got edits ($least to $most finished)"
}

rounds=4
for round in $(seq 1 "$rounds"); do
    map="$work/round-$round.map"
    blank_map "$map"
    start_editor "^round-$round\\.map - Tessellor$" "$map"
    place_windows
    count=$((2 + RANDOM % (EDITS - 1)))
    paint "$count" >"$work/times"
    # Half the kills come in mid-stroke: cells painted with the button still down are no
    # finished edit and must not come back.
    if [ $((RANDOM % 2)) = 0 ]; then
        xdotool mousemove --window "$main" $(at 6 6) mousedown 1 mousemove --window "$main" $(at 7 6)
    fi
    sleep "0.$((RANDOM % 10))"
    killed=$(now)
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    xdotool mouseup 1
    pids=()
    recover_and_check "$map" "$(finished_before "$killed" "$work/times")" "$count"
    quit_through_exit_question "$main" "$pid"
    pids=()
    [ -z "$(ls -A "$journals")" ] || fail "journals left after round $round: $(ls "$journals")"
done

# Two editors at once, in two places of the screen, both killed; two new editors each
# recover one, and each map goes back to its own file.
declare -A killedPid least
for which in a b; do
    map="$work/two-$which.map"
    blank_map "$map"
    if [ "$which" = a ]; then MX=0 MY=0; else MX=0 MY=560; fi
    start_editor "^two-$which\\.map - Tessellor$" "$map"
    main=$(own_window "^two-$which\\.map - Tessellor$")
    place_windows
    paint 4 >"$work/times-$which"
    killedPid[$which]=$pid
done
for which in a b; do kill -9 "${killedPid[$which]}"; done
killed=$(now)
for which in a b; do wait "${killedPid[$which]}" 2>/dev/null || true; done
pids=()
for which in a b; do least[$which]=$(finished_before "$killed" "$work/times-$which"); done

# The first new editor restores the newer journal (b's); the second, beside it, the other.
MX=0 MY=0
recover_and_check "$work/two-b.map" "${least[b]}" 4
first=$pid
firstMain=$main
recover_and_check "$work/two-a.map" "${least[a]}" 4
quit_through_exit_question "$main" "$pid"
quit_through_exit_question "$firstMain" "$first"
pids=()
[ -z "$(ls -A "$journals")" ] || fail "journals left: $(ls "$journals")"
echo "PASS"
