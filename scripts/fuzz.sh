#!/usr/bin/env bash
# Runs each libFuzzer target for a while from its saved corpus. New inputs go to a scratch
# folder in the build tree (libFuzzer writes into its first corpus folder only), so a run never
# changes the repository; copy an input into fuzz/corpus/ by hand when it is worth keeping.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
for f in "$build"/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="$root/fuzz/corpus/${name#fuzz_}"
    scratch="$build/fuzz/new-inputs/${name#fuzz_}"
    mkdir -p "$corpus" "$scratch"
    echo "== $name for ${seconds}s (new inputs in $scratch)"
    "$f" -max_total_time="$seconds" -artifact_prefix="$scratch/" "$scratch" "$corpus"
done
