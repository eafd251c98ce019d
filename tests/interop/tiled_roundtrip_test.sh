#!/usr/bin/env bash
# Sends a map through Tiled and back: Tiled opens our TMX export and saves it in both of its
# formats, and each comes back as the same .map bytes; Tiled's own rasterizer draws the map
# pixel for pixel as `render` does. Tiled is a benchmark-only peer (`make bench-deps`), so
# without it the test is skipped (77), not passed.
set -euo pipefail
build=${1:?usage: tiled_roundtrip_test.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
command -v tiled >/dev/null && command -v tmxrasterizer >/dev/null || {
    echo "SKIP: Tiled is not installed (make bench-deps)"
    exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"
cli="$build/tessellor-cli"
map="$root/examples/village.map"

cp "$root/examples/chips.bmp" "$work/"
"$cli" export-tmx "$map" "$work/chips.bmp" "$work/ours.tmx"
tiled --export-map tmx "$work/ours.tmx" "$work/tiled.tmx" 2>/dev/null
tiled --export-map json "$work/ours.tmx" "$work/tiled.tmj" 2>/dev/null
"$cli" import-tmx "$work/tiled.tmx" "$work/from-tmx.map"
"$cli" import-json "$work/tiled.tmj" "$work/from-json.map"
cmp "$map" "$work/from-tmx.map" || fail "the map saved by Tiled as TMX came back changed"
cmp "$map" "$work/from-json.map" || fail "the map saved by Tiled as JSON came back changed"

tmxrasterizer "$work/ours.tmx" "$work/peer.png" 2>/dev/null
"$cli" render "$map" "$work/chips.bmp" "$work/ours.png"
differ=$(compare -metric AE "$work/peer.png" "$work/ours.png" null: 2>&1) || true
[ "$differ" = 0 ] || fail "render and tmxrasterizer differ in $differ pixels"
echo PASS
