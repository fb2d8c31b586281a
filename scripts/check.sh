#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12 machine, checks the C++ formatting and clang-tidy's
# findings, then builds and runs every test: the release build (and the
# program under valgrind), the sanitizer build, the model with a 64-bit long
# double, each reader of outside text under libFuzzer, the real program
# under an X server (and as a screen reader hears it), and the Debian
# package installed and started.
#
# Each phase prints its wall-clock time, and the run ends with a table of
# them (also when a phase fails), with the machine's load beside each: what
# a new check costs shows there.
set -euo pipefail
cd "$(dirname "$0")/.."

phase_names=()
phase_times=()
phase_loads=()
current=

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

phase_table() {
  local status=$? i total=0
  if [ -n "$current" ]; then
    phase_names+=("$current (FAILED)")
    phase_times+=($((SECONDS - phase_start)))
    phase_loads+=("$(cut -d' ' -f1 /proc/loadavg)")
  fi
  echo
  echo "=== phase times (wall clock; load: the 1-minute load average at the end)"
  printf '%-26s %8s %6s\n' phase time load
  for i in "${!phase_names[@]}"; do
    printf '%-26s %8s %6s\n' "${phase_names[$i]}" "$(minutes "${phase_times[$i]}")" "${phase_loads[$i]}"
    total=$((total + phase_times[i]))
  done
  printf '%-26s %8s\n' total "$(minutes "$total")"
  exit "$status"
}
trap phase_table EXIT

phase() {  # name command...
  current=$1
  shift
  echo "=== $current ==="
  phase_start=$SECONDS
  "$@"
  local took=$((SECONDS - phase_start))
  phase_names+=("$current")
  phase_times+=("$took")
  phase_loads+=("$(cut -d' ' -f1 /proc/loadavg)")
  echo "=== $current: $(minutes "$took")"
  current=
}

# The tests run one per core: each starts its own process and window, and
# none shares a file or a display with another.
run_preset() {
  cmake --preset "$1"
  cmake --build --preset "$1"
  ctest --preset "$1" --parallel "$(nproc)"
}

end_to_end() {
  ./scripts/e2e.sh build/release/Veskarn build/release/e2e
  ./scripts/e2e-value.sh build/release/Veskarn build/release/e2e-value
  ./scripts/e2e-combine.sh build/release/Veskarn build/release/e2e-combine
  ./scripts/e2e-divider.sh build/release/Veskarn build/release/e2e-divider
  ./scripts/a11y-check.sh build/release build/release/a11y
}

phase setup ./scripts/setup-debian.sh
# both run, so that one look shows everything to mend
lint_failed=0
lint() { ./scripts/lint.sh "$1" || lint_failed=1; }
phase format lint format
phase clang-tidy lint tidy
[ "$lint_failed" = 0 ] || exit 1
phase release run_preset release
phase valgrind ./scripts/valgrind-check.sh build/release
phase asan run_preset asan
phase longdouble64 run_preset longdouble64
phase fuzz ./scripts/fuzz.sh 30
phase "end to end" end_to_end
phase package ./scripts/package-check.sh build/release
