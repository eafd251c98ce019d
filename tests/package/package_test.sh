#!/usr/bin/env bash
# Builds the Debian packages as `make package` does (Debian's flags, in a tree of their own
# under the build tree) into a scratch folder and checks what they hold: name, version and
# architecture, Depends, hardening, the -dbgsym package's symbols, every desktop file in place
# and accepted by its validator, the map type and its icon, the examples, not one lintian tag,
# and that a second build of the same commit in another tree gives the same bytes.
set -euo pipefail
build=${1:?usage: package_test.sh BUILD_DIR VERSION}
version=${2:?usage: package_test.sh BUILD_DIR VERSION}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The time stamps come from the last commit, not from the clock of either build.
unset SOURCE_DATE_EPOCH
bash "$source_dir/packaging/build.sh" "$source_dir" "$build/package-tree" "$work/out" \
    >"$work/build.log" 2>&1 || { tail -50 "$work/build.log" >&2; fail "the package build failed"; }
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
# Without a Japanese font every text is a row of boxes: Debian's font, or any that provides one.
grep -q 'fonts-ipafont-gothic | fonts-japanese-gothic' <<<"$(field Depends)" ||
    fail "Depends lacks the Japanese font: $(field Depends)"

dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
desktop=share/applications/org.tessellor.Tessellor.desktop
metainfo=share/metainfo/org.tessellor.Tessellor.metainfo.xml
for f in bin/tessellor bin/tessellor-cli $desktop share/mime/packages/tessellor.xml $metainfo \
    share/man/man1/tessellor.1.gz share/man/man1/tessellor-cli.1.gz \
    share/doc/tessellor/copyright share/doc/tessellor/changelog.gz \
    share/icons/hicolor/scalable/apps/tessellor.svg \
    share/icons/hicolor/scalable/mimetypes/application-x-tessellor-map.svg; do
    [ -s "$usr/$f" ] || fail "package lacks /usr/$f"
done
[ "$(find "$usr/share/applications" -type f | wc -l)" -eq 1 ] ||
    fail "more than one desktop entry: $(ls "$usr/share/applications")"
for size in 16 24 32 48 64 96 128 256; do
    for icon in apps/tessellor.png mimetypes/application-x-tessellor-map.png; do
        path="$usr/share/icons/hicolor/${size}x${size}/$icon"
        [ -s "$path" ] || fail "package lacks the ${size}x${size} $icon"
        file -b "$path" | grep -q "PNG image data, $size x $size" || fail "$path is $(file -b "$path")"
    done
done
for svg in "$usr"/share/icons/hicolor/scalable/*/*.svg; do
    file -b "$svg" | grep -q 'SVG Scalable Vector Graphics image' || fail "$svg is $(file -b "$svg")"
done
for example in village.map chips.bmp; do
    cmp -s "$source_dir/examples/$example" "$usr/share/doc/tessellor/examples/$example" ||
        fail "the package lacks the example $example or holds another file under its name"
done

# The entry as the AppStream id names it, with the keys launchers and file managers read.
desktop-file-validate "$usr/$desktop" || fail "desktop-file-validate refuses the desktop entry"
for key in 'TryExec=tessellor' 'Exec=tessellor %f' 'StartupNotify=true' 'StartupWMClass=org.tessellor.Tessellor' \
    'MimeType=application/x-tessellor-map;' 'Name\[ja\]=.+' 'Comment\[ja\]=.+'; do
    grep -Eqx "$key" "$usr/$desktop" || fail "the desktop entry lacks $key"
done
grep -q '<launchable type="desktop-id">org.tessellor.Tessellor.desktop</launchable>' "$usr/$metainfo" ||
    fail "the metainfo launches another desktop entry"
grep -q '<project_license>MIT</project_license>' "$usr/$metainfo" || fail "the metainfo names no licence"
appstreamcli validate --pedantic --no-net "$usr/$metainfo" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log" >&2; fail "appstreamcli refuses the metainfo"; }
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$usr/$metainfo" || fail "the metainfo has no release $version"
grep -A1 '<developer id="[a-z.]*">' "$usr/$metainfo" | grep -q '<name>The Tessellor developers</name>' ||
    fail "the metainfo names no developer"
grep -qx 'License: Expat' "$usr/share/doc/tessellor/copyright" || fail "the copyright names no licence"

# As Debian builds its own, with its newer defaults: position independent, stack protected,
# read-only relocations, immediate binding, fortified, stack clash and control-flow protection.
# Two lines hardening-check cannot always tell: it sees stack clash probes only in a function
# whose frame has a variable size, and the linker marks a program as protected only where the
# system's start files are too (not before trixie); there the compilers' own record of their
# flags, in the symbols below, must show both.
start_files_protected() { readelf -n "$(gcc -print-file-name=Scrt1.o)" | grep -q 'x86 feature: IBT, SHSTK'; }
for program in tessellor tessellor-cli; do
    hardening-check "$usr/bin/$program" >"$work/hardening.log" 2>&1 || true
    while read -r line; do
        case "$line" in
            "$usr/bin/$program:" | *": yes"*) ;;
            "Stack clash protection: unknown, no -fstack-clash-protection instructions found") ;;
            "Control flow integrity: no, not found!") start_files_protected && fail "$program: $line" ;;
            *:*) cat "$work/hardening.log" >&2; fail "$program: $line" ;;
        esac
    done <"$work/hardening.log"
    [ "$(grep -c ': ' "$work/hardening.log")" -ge 7 ] || { cat "$work/hardening.log" >&2; fail "hardening-check said too little"; }
done

# The symbols: one file per program under its build id, holding the debug information the
# stripped program lacks, in a package that goes with this very version.
dbgsym="$work/out/tessellor-dbgsym_${version}_${arch}.deb"
[ -f "$dbgsym" ] || fail "no $(basename "$dbgsym") among: $(ls "$work/out")"
[ "$(dpkg-deb -f "$dbgsym" Package)" = tessellor-dbgsym ] || fail "symbols packaged as $(dpkg-deb -f "$dbgsym" Package)"
[ "$(dpkg-deb -f "$dbgsym" Depends)" = "tessellor (= $version)" ] ||
    fail "the -dbgsym package depends on $(dpkg-deb -f "$dbgsym" Depends)"
dpkg-deb -x "$dbgsym" "$work/dbgsym"
for program in tessellor tessellor-cli; do
    id=$(readelf -n "$usr/bin/$program" | sed -n 's/.*Build ID: //p')
    [ -n "$id" ] || fail "$program has no build id"
    symbols="$work/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
    [ -f "$symbols" ] || fail "the -dbgsym package lacks the symbols of $program"
    readelf -S "$symbols" 2>/dev/null | grep -q '\.debug_info' || fail "the symbols of $program hold no debug information"
    readelf -S "$usr/bin/$program" | grep -q '\.debug_info\|\.symtab' && fail "$program is not stripped"
    # Every unit of ours compiled with both protections.
    readelf --debug-dump=info "$symbols" 2>/dev/null | grep 'DW_AT_producer.*GNU C++' >"$work/producers"
    [ -s "$work/producers" ] || fail "the symbols of $program name no compiler"
    grep -q -v -e '-fstack-clash-protection' "$work/producers" &&
        fail "$program has code built without stack clash protection"
    case "$arch" in
        amd64 | i386)
            grep -q -v -e '-fcf-protection' "$work/producers" &&
                fail "$program has code built without control-flow protection"
            ;;
    esac
done

# A database of our type alone: the .map glob must be there and weigh less than the default
# 50, so another program's claim on .map wins.
mkdir -p "$work/mime/packages"
cp "$usr/share/mime/packages/tessellor.xml" "$work/mime/packages/"
XDG_DATA_HOME="$work" update-mime-database "$work/mime" 2>"$work/mime.log" || { cat "$work/mime.log" >&2; fail "update-mime-database refuses the type"; }
[ ! -s "$work/mime.log" ] || { cat "$work/mime.log" >&2; fail "update-mime-database warns"; }
glob=$(grep ':application/x-tessellor-map:\*\.map$' "$work/mime/globs2") || fail "no *.map glob in globs2"
[ "${glob%%:*}" -lt 50 ] || fail "the *.map glob weighs ${glob%%:*}"
# The type's icon is the one the package installs.
grep -qx 'application/x-tessellor-map:application-x-tessellor-map' "$work/mime/icons" ||
    fail "the map type names another icon: $(cat "$work/mime/icons" 2>/dev/null)"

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

# Not one tag, pedantic ones included, and for the main package not even an informational one.
# (The -dbgsym package's link to the main package's documentation draws one, since lintian
# cannot tell without the source package that both come from it.)
{
    lintian --pedantic --info --display-info "$deb"
    lintian --pedantic --info "$dbgsym"
} 2>&1 | grep -v '^running with root privileges' >"$work/lintian.log" || true
[ ! -s "$work/lintian.log" ] || { cat "$work/lintian.log" >&2; fail "lintian reports tags"; }
# The same commit built again in another tree, at another time: the same bytes.
bash "$source_dir/packaging/build.sh" "$source_dir" "$work/elsewhere/tree" "$work/again" \
    >"$work/again.log" 2>&1 || { tail -50 "$work/again.log" >&2; fail "the second package build failed"; }
for package in "$deb" "$dbgsym"; do
    cmp "$package" "$work/again/$(basename "$package")" ||
        fail "$(basename "$package") differs between two builds of one commit"
done
echo "PASS"
