#!/usr/bin/env bash
# scripts/deps.sh on a machine where nothing is installed, as a user without sudo: each job
# names only its own packages, and instead of failing on a missing sudo it says what to run
# as root.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A PATH of stubs: a user's id, a package database that holds nothing, and no sudo.
mkdir "$work/bin"
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
chmod +x "$work/bin/id" "$work/bin/dpkg-query"
for tool in grep sort; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done

# The packages a run of the jobs would install, one a line, or fails.
asked() {
    local status=0
    PATH="$work/bin" "$(command -v bash)" "$source_dir/scripts/deps.sh" "$@" >"$work/out" 2>"$work/err" ||
        status=$?
    [ "$status" -eq 1 ] || fail "deps.sh $*: status $status: $(cat "$work/err")"
    grep -q '^deps: as root, run: apt-get update && apt-get install -y --no-install-recommends ' "$work/err" ||
        fail "deps.sh $* names no command to run as root: $(cat "$work/err")"
    grep -q sudo "$work/err" && fail "deps.sh $* speaks of sudo: $(cat "$work/err")"
    sed -n 's/^deps: as root, run: .* --no-install-recommends //p' "$work/err" | tr ' ' '\n'
}

# The table: a job, packages it must ask for, packages it must not.
check() {
    local jobs=$1 wanted=$2 unwanted=$3 p
    # shellcheck disable=SC2086 # the jobs are split on purpose
    packages=$(asked $jobs)
    for p in $wanted; do grep -qx "$p" <<<"$packages" || fail "deps.sh $jobs lacks $p"; done
    for p in $unwanted; do grep -qx "$p" <<<"$packages" && fail "deps.sh $jobs installs $p"; done
    return 0
}
check "build package" "cmake qt6-base-dev dpkg-dev file" \
    "libgtest-dev libbenchmark-dev clang xvfb weston lintian imagemagick tiled"
check "build" "cmake qt6-base-dev zlib1g-dev" "dpkg-dev libgtest-dev xvfb"
check "build run test" "cmake qt6-qpa-plugins libgtest-dev xvfb openbox weston lintian appstream man-db" \
    "libbenchmark-dev clang tiled"
check "" "cmake libgtest-dev openbox" "libbenchmark-dev clang"
check "build bench" "libbenchmark-dev xvfb" "libgtest-dev clang weston lintian"
check "build fuzz" "clang libclang-rt-14-dev" "libgtest-dev libbenchmark-dev xvfb"
status=0
PATH="$work/bin" "$(command -v bash)" "$source_dir/scripts/deps.sh" nonsense 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown job: status $status"
echo "PASS"
