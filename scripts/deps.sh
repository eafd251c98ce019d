#!/usr/bin/env bash
# Installs the Debian packages that the named jobs need, those already present left alone:
#   scripts/deps.sh [build] [run] [test] [bench] [peer] [fuzz] [package] [format]
# With no job it installs everything `make test` needs (build, run, test). Each job's list is
# its own, one package a line, so a package one job needs is named in that job's list even
# when another list has it too.
set -euo pipefail

# Compiling both programs and their libraries.
build=(
    build-essential
    cmake
    make
    pkg-config
    git
    qt6-base-dev
    qt6-base-dev-tools
    libqt6printsupport6
    libgl-dev
    libx11-dev
    libfontconfig-dev
    zlib1g-dev
    libpng-dev
)

# Running the editor: Qt's platform plugins, a Japanese font, Qt's Japanese button texts.
run=(
    qt6-qpa-plugins
    fonts-ipafont-gothic
    qt6-translations-l10n
)

# Every test of `make test`: the unit tests, the end-to-end runs under X and Wayland, the
# package check and the format check.
test=(
    libgtest-dev
    libgmock-dev
    libpng-dev
    python3
    clang-format
    qt6-qpa-plugins
    fonts-ipafont-gothic
    qt6-translations-l10n
    fontconfig
    xvfb
    xauth
    xdotool
    xclip
    xxd
    x11-apps
    x11-utils
    imagemagick
    openbox
    weston
    qt6-wayland
    dbus-daemon
    at-spi2-core
    python3-gi
    gir1.2-atspi-2.0
    dpkg-dev
    file
    lintian
    devscripts
    desktop-file-utils
    appstream
    shared-mime-info
    man-db
    acl
    attr
)

# The benchmark programs, their virtual X server, the peer comparisons' scripts, and the wheel
# comparison's input and screenshots.
bench=(
    libbenchmark-dev
    libpng-dev
    python3
    qt6-qpa-plugins
    fonts-ipafont-gothic
    xvfb
    xauth
    xdotool
    imagemagick
)

# The benchmarks' peer: Tiled, and its tmxrasterizer (`make bench-deps`).
peer=(
    tiled
)

# The libFuzzer targets, built with clang.
fuzz=(
    clang
    libclang-rt-14-dev
)

# The Debian package: Debian's build flags, the shared-library dependencies and the archive.
package=(
    dpkg-dev
    file
)

format=(
    clang-format
)

jobs=("$@")
if [ ${#jobs[@]} -eq 0 ]; then
    jobs=(build run test)
fi

wanted=()
for job in "${jobs[@]}"; do
    case "$job" in
        build | run | test | bench | peer | fuzz | package | format) ;;
        *)
            echo "deps: unknown job '$job' (build, run, test, bench, peer, fuzz, package, format)" >&2
            exit 2
            ;;
    esac
    declare -n list="$job"
    wanted+=("${list[@]}")
    unset -n list
done

missing=()
for p in $(printf '%s\n' "${wanted[@]}" | sort -u); do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

install="apt-get install -y --no-install-recommends ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "deps: missing ${missing[*]}" >&2
        echo "deps: as root, run: apt-get update && $install" >&2
        exit 1
    fi
    SUDO=(sudo)
fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists; refresh them when a package is unknown.
if ! "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    "${SUDO[@]}" apt-get update
    "${SUDO[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
