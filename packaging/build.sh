#!/usr/bin/env bash
# Builds the Debian package as Debian builds its own packages: with dpkg-buildflags' flags plus
# immediate binding, in a tree of its own so that the trees of `make build` and `make test`
# keep theirs. Leaves tessellor_VERSION_ARCH.deb and its -dbgsym package in OUT.
set -euo pipefail
usage="usage: build.sh SOURCE_DIR TREE OUT"
source_dir=${1:?$usage}
tree=${2:?$usage}
out=${3:?$usage}

# Two builds of one commit give the same bytes: every time stamp is the last commit's (or the
# changelog's, outside git), unless the caller sets one.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null) ||
        SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' "$source_dir/packaging/changelog" | head -n 1)" +%s)
fi
export SOURCE_DATE_EPOCH
mkdir -p "$tree"
tree=$(cd "$tree" && pwd)

# Asked from the source folder, whose path the flags map to ".", as in a Debian build.
eval "$(cd "$source_dir" && dpkg-buildflags --export=sh)"
# Debian's newer defaults, which bookworm's dpkg-buildflags does not give yet: stack clash
# protection and the processor's control-flow protection.
hardening="-fstack-clash-protection"
case "$(dpkg-architecture -qDEB_HOST_ARCH_CPU)" in
    amd64 | i386) hardening+=" -fcf-protection" ;;
    arm64) hardening+=" -mbranch-protection=standard" ;;
esac
# The tree's own path (generated sources, the compilers' working folder) is mapped to one
# name, so a build in another tree gives the same bytes. The later map wins for paths in both.
prefix_map="-ffile-prefix-map=$tree=./build-package"
CFLAGS="$CFLAGS $hardening $prefix_map"
CXXFLAGS="$CXXFLAGS $hardening $prefix_map"
# CMake reads no CPPFLAGS, so the preprocessor's flags (the fortification) go in front of the
# compilers' own. Build type None adds nothing of CMake's own to them.
cmake -S "$source_dir" -B "$tree" -DCMAKE_BUILD_TYPE=None -DTESSELLOR_TESTS=OFF \
    -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS -Wl,-z,now" \
    -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS -Wl,-z,now" >/dev/null
cmake --build "$tree" -j "${JOBS:-$(nproc)}"
# The .ddeb CPack announces is remade below as a .deb.
cpack -G DEB --config "$tree/CPackConfig.cmake" -B "$out" | grep -v '\.ddeb generated\.$'

# CPack lists the symbol files in the -dbgsym package's md5sums by their paths in its staging
# tree, leaves them executable and gives the package no documentation; Debian's own -dbgsym
# packages list them from the root, as plain files, and link their documentation folder to
# the main package's, which they depend on at the same version.
for ddeb in "$out"/*-dbgsym_*.ddeb; do
    [ -e "$ddeb" ] || continue
    root="$tree/dbgsym-root"
    rm -rf "$root"
    dpkg-deb -R "$ddeb" "$root"
    package=$(sed -n 's/^Package: //p' "$root/DEBIAN/control")
    find "$root/usr/lib/debug" -type f -exec chmod 0644 {} +
    mkdir -p "$root/usr/share/doc"
    ln -s "${package%-dbgsym}" "$root/usr/share/doc/$package"
    (cd "$root" && find usr -type f | sort | xargs md5sum >DEBIAN/md5sums)
    dpkg-deb --root-owner-group --build "$root" "${ddeb%.ddeb}.deb" >/dev/null
    rm -rf "$root" "$ddeb"
    echo "CPack: - package: ${ddeb%.ddeb}.deb generated."
done
