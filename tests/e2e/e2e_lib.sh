# Shared by the end-to-end scripts: a scratch folder, the editors started, and leaving through
# the exit question. Source it after `set -euo pipefail`.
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
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$pid" 2>/dev/null && fail "editor $pid still runs after Yes"
    wait "$pid" || fail "editor $pid exited with status $?"
}
