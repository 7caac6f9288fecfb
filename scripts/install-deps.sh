#!/usr/bin/env bash
# Installs the Debian 12 packages tovrak builds, runs and tests with, when any is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang-format
    qt6-base-dev qt6-webengine-dev libgl-dev
    libsdl2-mixer-dev libasound2-dev libturbojpeg0-dev libjpeg62-turbo-dev libv4l-dev
    fonts-wqy-microhei
    googletest libgtest-dev libbenchmark-dev
    sox espeak-ng python3
    # For the tests only: an X server, a compositor and a window manager (openbox) to run the client under,
    # screenshots, the JPEG benchmark's reference, a SOCKS5 server.
    xvfb xauth xcompmgr openbox imagemagick libjpeg-turbo-progs microsocks
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
