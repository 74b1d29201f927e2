#!/usr/bin/env bash
# Installs the Debian packages Nimbolux needs to build, test and run. Idempotent and quiet:
# only missing packages are installed. Needs root (or sudo) the first time.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libx11-dev libxext-dev libxtst-dev libxfixes-dev libpng-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
    clang libclang-rt-14-dev clang-format clang-tidy
    xvfb xdotool x11-utils x11-apps imagemagick
    dpkg-dev file man-db desktop-file-utils lintian libxml2-utils xscreensaver xautolock
    xclip
    openbox
    libwayland-dev wayland-protocols libxkbcommon-dev xkb-data sway grim wtype wev
    swaybg libwayland-bin
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
