#!/usr/bin/env bash
# Runs every benchmark program of a build; each prints its figures beside their baselines.
set -euo pipefail
build=${1:-build-bench}
status=0
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" || status=1
done
exit $status
