#!/usr/bin/env bash
# Installs every package the build, the tests and the benchmarks need (Debian 12).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache patch
    juce-modules-source fst-dev
    libx11-dev libxcb1-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxrender-dev libxcomposite-dev
    libfreetype-dev libfontconfig1-dev libasound2-dev libcurl4-gnutls-dev libpng-dev libjpeg-dev zlib1g-dev libgl-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth libxtst-dev openbox x11-utils fonts-noto-mono imagemagick
    clang-14 libclang-rt-14-dev
    calf-plugins stress-ng
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
