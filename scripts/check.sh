#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12 machine, then builds and runs every test: the release
# build, the sanitizer build, the model with a 64-bit long double, and the
# real program under an X server.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup-debian.sh

run_preset() {
  echo "=== $1 ==="
  cmake --preset "$1"
  cmake --build --preset "$1"
  ctest --preset "$1"
}

run_preset release
run_preset asan
run_preset longdouble64

echo "=== end to end ==="
./scripts/e2e.sh build/release/Veskarn build/release/e2e
