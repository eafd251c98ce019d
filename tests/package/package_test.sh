#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch folder and checks what it
# holds: its name, version and architecture, its Depends, every desktop file in place and
# accepted by its validator, the map type found for a .map file, and no lintian error.
set -euo pipefail
build=${1:?usage: package_test.sh BUILD_DIR VERSION}
version=${2:?usage: package_test.sh BUILD_DIR VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$work/out/tessellor_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tessellor ] || fail "package named $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "architecture $(field Architecture)"

# Names only: the libraries the programs link, and the run-time plugins shlibdeps cannot see.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/ *(.*//; s/^ *//')
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 zlib1g \
    qt6-qpa-plugins; do
    grep -qx "$p" <<<"$depends" || fail "Depends lacks $p: $(field Depends)"
done
grep -q 'qt6-wayland' <<<"$(field Recommends)" || fail "Recommends lacks qt6-wayland"
grep -q 'fonts-ipafont-gothic' <<<"$(field Recommends)" || fail "Recommends lacks the Japanese font"

dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
for f in bin/tessellor bin/tessellor-cli share/applications/tessellor.desktop \
    share/mime/packages/tessellor.xml share/metainfo/org.tessellor.Tessellor.metainfo.xml \
    share/man/man1/tessellor.1.gz share/man/man1/tessellor-cli.1.gz \
    share/doc/tessellor/copyright share/doc/tessellor/changelog.gz; do
    [ -s "$usr/$f" ] || fail "package lacks /usr/$f"
done
for size in 16 32 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/tessellor.png"
    [ -s "$icon" ] || fail "package lacks the ${size}x${size} icon"
    file -b "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is $(file -b "$icon")"
done

desktop-file-validate "$usr/share/applications/tessellor.desktop" ||
    fail "desktop-file-validate refuses the desktop entry"
grep -qx 'MimeType=application/x-tessellor-map;' "$usr/share/applications/tessellor.desktop" ||
    fail "the desktop entry does not open maps"
appstreamcli validate --no-net "$usr/share/metainfo/org.tessellor.Tessellor.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log" >&2; fail "appstreamcli refuses the metainfo"; }

# A database of our type alone: the .map glob must be there and weigh less than the default
# 50, so another program's claim on .map wins.
mkdir -p "$work/mime/packages"
cp "$usr/share/mime/packages/tessellor.xml" "$work/mime/packages/"
XDG_DATA_HOME="$work" update-mime-database "$work/mime" 2>"$work/mime.log" || { cat "$work/mime.log" >&2; fail "update-mime-database refuses the type"; }
[ ! -s "$work/mime.log" ] || { cat "$work/mime.log" >&2; fail "update-mime-database warns"; }
glob=$(grep ':application/x-tessellor-map:\*\.map$' "$work/mime/globs2") || fail "no *.map glob in globs2"
[ "${glob%%:*}" -lt 50 ] || fail "the *.map glob weighs ${glob%%:*}"

# Every command the CLI lists has its entry in the manual page.
page=$(zcat "$usr/share/man/man1/tessellor-cli.1.gz")
commands=$("$build/tessellor-cli" --help | awk '/^commands:/ {on = 1; next} on && !NF {exit} on && /^  [^ ]/ {print $1}')
[ -n "$commands" ] || fail "tessellor-cli --help lists no command"
for command in $commands; do
    grep -q "^\.BI \"$command " <<<"$page" || fail "tessellor-cli.1 lacks $command"
done
LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$usr/share/man/man1/tessellor-cli.1.gz" 2>&1 >/dev/null | grep . &&
    fail "man warns on tessellor-cli.1"
LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$usr/share/man/man1/tessellor.1.gz" 2>&1 >/dev/null | grep . &&
    fail "man warns on tessellor.1"

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian reports errors"; }
echo "PASS"
