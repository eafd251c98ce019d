#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and fuzzing need.
# Does nothing when all of them are present. With arguments it installs those packages instead
# (`make bench-deps` brings the benchmark's peer this way).
set -euo pipefail

PACKAGES=(
    build-essential cmake make pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n
    libqt6printsupport6 libgl-dev libx11-dev libfontconfig-dev zlib1g-dev libpng-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format
    xvfb xauth xdotool xclip xxd x11-apps x11-utils imagemagick
    fonts-ipafont-gothic python3
    weston qt6-wayland dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
    dpkg-dev file lintian devscripts desktop-file-utils appstream shared-mime-info
    acl attr
)

if [ $# -gt 0 ]; then
    PACKAGES=("$@")
fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists; refresh them when a package is unknown.
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
