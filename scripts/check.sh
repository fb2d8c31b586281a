#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian 12 machine, checks the C++ formatting and clang-tidy's
# findings, then builds and runs every test: the release build (and the
# program under valgrind), the sanitizer build, the model with a 64-bit long
# double, the real program under an X server (and as a screen reader hears
# it), the Debian package installed and started, and each reader of outside
# text under libFuzzer.
#
# Each phase prints its wall-clock time, and the run ends with a table of
# them (also when a phase fails), with the machine's load beside each: what
# a new check costs shows there.
#
# The next build runs beside each phase, at the lowest priority: the tests,
# the end-to-end runs and the package wait on their own processes, timers
# and X server for much of their time, and clang-tidy leaves a core idle at
# its end, and the build takes what they leave without slowing them. So a
# build's time shows partly in the phase before its own.
set -euo pipefail
cd "$(dirname "$0")/.."

phase_names=()
phase_times=()
phase_loads=()
current=

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

phase_table() {
  local status=$? i total=0
  stop_beside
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

# One build at a time runs beside the phases, its output kept until its
# phase. It runs as a job of its own (set -m), so that a failed run can stop
# its whole process group; not in a session of its own (setsid), where the
# kernel's autogroups would give it a half share of the processor, whatever
# its nice value.
beside_name=
beside_pid=
beside_log=

start_beside() {  # name command...
  beside_name=$1
  shift
  beside_log="$(mktemp)"
  set -m
  nice -n 19 "$@" >"$beside_log" 2>&1 &
  beside_pid=$!
  set +m
}

# Configures and builds a preset; a program, so that it can run beside.
build_command=(bash -c 'cmake --preset "$1" && cmake --build --preset "$1"' build)

# Waits for the build beside, shows its output, and fails when it did.
finish_beside() {
  local status=0
  echo "--- $beside_name (built beside the phases before)"
  wait "$beside_pid" || status=$?
  cat "$beside_log"
  rm -f "$beside_log"
  beside_pid=
  return "$status"
}

stop_beside() {
  if [ -n "$beside_pid" ]; then
    kill -- "-$beside_pid" 2>/dev/null || true
    wait "$beside_pid" 2>/dev/null || true
    rm -f "$beside_log"
    beside_pid=
  fi
}

# The tests run one per core: each starts its own process and window, and
# none shares a file or a display with another.
test_preset() {
  ctest --preset "$1" --parallel "$(nproc)"
}

# Ends the build of <preset> begun beside the phase before, runs its tests,
# and begins the next build beside them.
run_preset() {  # preset next-name next-command...
  local preset=$1
  shift
  finish_beside
  start_beside "$@"
  test_preset "$preset"
}

end_to_end() {
  ./scripts/e2e-window.sh build/release/Veskarn build/release/e2e-window
  ./scripts/e2e-value.sh build/release/Veskarn build/release/e2e-value
  ./scripts/e2e-combine.sh build/release/Veskarn build/release/e2e-combine
  ./scripts/e2e-divider.sh build/release/Veskarn build/release/e2e-divider
  ./scripts/a11y-check.sh build/release build/release/a11y
}

fuzz_targets() {
  finish_beside
  ./scripts/fuzz.sh 30
}

phase setup ./scripts/setup-debian.sh
# both run, so that one look shows everything to mend
lint_failed=0
lint() { ./scripts/lint.sh "$1" || lint_failed=1; }
phase format lint format
start_beside "release build" "${build_command[@]}" release
phase clang-tidy lint tidy
[ "$lint_failed" = 0 ] || exit 1
phase release run_preset release "asan build" "${build_command[@]}" asan
phase valgrind ./scripts/valgrind-check.sh build/release
phase asan run_preset asan "longdouble64 build" "${build_command[@]}" longdouble64
phase longdouble64 run_preset longdouble64 "fuzz build" ./scripts/fuzz.sh --build-only
phase "end to end" end_to_end
phase package ./scripts/package-check.sh build/release
phase fuzz fuzz_targets
