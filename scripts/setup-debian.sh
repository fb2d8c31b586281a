#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs with apt what building, running and testing Veskarn needs on
# Debian 12, and nothing that is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev                 # widgets, the xcb and offscreen platforms, Qt Test
  libboost-dev                 # exact rationals for the tests' reference reading
  libbenchmark-dev             # benchmarks
  fonts-liberation             # the window font where MS Sans Serif is missing
  xvfb xdotool imagemagick x11-utils   # the end-to-end run under a real X server
  desktop-file-utils appstream dpkg-dev file   # install checks and the package
  valgrind                     # scripts/valgrind-check.sh
  clang-format clang-tidy      # scripts/lint.sh
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
