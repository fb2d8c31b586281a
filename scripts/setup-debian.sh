#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs with apt what building, running and testing Veskarn needs on
# Debian 12, and nothing that is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  ccache                       # a second full check on the machine compiles only what changed
  qt6-base-dev                 # widgets, the xcb and offscreen platforms, Qt Test
  libboost-dev                 # header-only: the model's exact integers, the tests' exact rationals
  libbenchmark-dev             # benchmarks
  fonts-liberation             # the window font where MS Sans Serif is missing
  xvfb xdotool imagemagick x11-utils   # the end-to-end run under a real X server
  metacity openbox xfwm4 dbus-daemon   # ... under window managers (xfwm4 wants a session bus)
  qt6ct                        # ... and with a dark colour scheme
  xclip                        # the X clipboard in the value end-to-end run
  at-spi2-core dbus-bin python3-pyatspi   # the accessibility bus and a listener on it
  orca                         # ... and a screen reader's own account of it
  desktop-file-utils appstream dpkg-dev file   # install checks and the package
  lintian man-db               # the package's checker, the manual page
  valgrind                     # scripts/valgrind-check.sh
  poppler-utils                # the label sheets test reads the PDFs back: pdftoppm, pdftotext
  clang-format clang-tidy      # scripts/lint.sh
  clang libclang-rt-14-dev     # scripts/fuzz.sh: libFuzzer and the sanitizers' runtimes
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
