#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the readers' fuzz targets with clang (the model alone, under
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and runs each
# for a bounded time over a copy of its seed corpus, one per core at a time
# (every fuzz_<reader>.cpp in tests/fuzz). Fails on any finding:
# a crash, a leak, a sanitizer report, a timeout or a broken property.
#
#   scripts/fuzz.sh [seconds per target]     30 when not given
#   scripts/fuzz.sh --build-only             builds the targets, runs none
#
# To run one target for longer, keeping what it finds in its own folder:
#   build/fuzz/tests/fuzz/fuzz_value -max_total_time=3600 /tmp/corpus-value
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=
if [ "${1:-}" = --build-only ]; then
  build_only=1
  shift
fi
seconds="${1:-30}"
build=build/fuzz

# Line tables (-g1) are all that the sanitizers' reports need for file and line.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_CXX_COMPILER=clang++ -DVESKARN_BUILD_GUI=OFF -DVESKARN_BUILD_TESTS=OFF \
  -DVESKARN_BUILD_BENCH=OFF -DVESKARN_BUILD_FUZZ=ON >/dev/null
# every target in tests/fuzz: fuzz_<reader>.cpp, seeded from corpus/<reader>/
readers=()
for source in tests/fuzz/fuzz_*.cpp; do
  reader=${source#tests/fuzz/fuzz_}
  readers+=("${reader%.cpp}")
done
cmake --build "$build" --target "${readers[@]/#/fuzz_}"
[ -z "$build_only" ] || exit 0

# One target's run; its findings, log and result land beside the build.
fuzz_one() {  # reader
  local reader=$1 corpus artifacts
  # the seeds stay as they are in the tree; what the run finds is thrown away
  corpus="$(mktemp -d)"
  cp tests/fuzz/corpus/"$reader"/* "$corpus"/
  artifacts="$build/findings/$reader/"
  mkdir -p "$artifacts"
  if "$build/tests/fuzz/fuzz_$reader" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
    -max_len=512 -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" \
    2>"$build/fuzz_$reader.log"; then
    echo ok >"$build/fuzz_$reader.result"
  else
    echo failed >"$build/fuzz_$reader.result"
  fi
  rm -rf "$corpus"
}

# One target per core at a time: each still has its full time on a core of
# its own.
jobs=$(nproc)
running=0
for reader in "${readers[@]}"; do
  rm -f "$build/fuzz_$reader.result"
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$reader" &
  running=$((running + 1))
done
wait

failed=0
for reader in "${readers[@]}"; do
  echo "=== fuzz_$reader: ${seconds}s"
  if [ "$(cat "$build/fuzz_$reader.result" 2>/dev/null)" != ok ]; then
    echo "FAIL: fuzz_$reader found a problem; the input is in $build/findings/$reader/" >&2
    tail -n 40 "$build/fuzz_$reader.log" >&2
    failed=1
  fi
  # the last status line: executions per second and coverage
  grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$build/fuzz_$reader.log" | tail -n 1 || true
  grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec' "$build/fuzz_$reader.log" || true
done
exit "$failed"
