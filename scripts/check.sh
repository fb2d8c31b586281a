#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12 machine, checks the C++ formatting and clang-tidy's
# findings, then builds and runs every test: the release build (and the
# program under valgrind), the sanitizer build, the model with a 64-bit long
# double, each reader of outside text under libFuzzer, the real program
# under an X server (and as a screen reader hears it), and the Debian
# package installed and started.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup-debian.sh

echo "=== format and lint ==="
./scripts/lint.sh

run_preset() {
  echo "=== $1 ==="
  cmake --preset "$1"
  cmake --build --preset "$1"
  ctest --preset "$1"
}

run_preset release

echo "=== valgrind ==="
./scripts/valgrind-check.sh build/release

run_preset asan
run_preset longdouble64

echo "=== fuzz ==="
./scripts/fuzz.sh 30

echo "=== end to end ==="
./scripts/e2e.sh build/release/Veskarn build/release/e2e
./scripts/e2e-value.sh build/release/Veskarn build/release/e2e-value
./scripts/e2e-combine.sh build/release/Veskarn build/release/e2e-combine
./scripts/e2e-divider.sh build/release/Veskarn build/release/e2e-divider
./scripts/a11y-check.sh build/release build/release/a11y

echo "=== package ==="
./scripts/package-check.sh build/release
