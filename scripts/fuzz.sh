#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the readers' fuzz targets with clang (the model alone, under
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and runs each
# for a bounded time over a copy of its seed corpus. Fails on any finding:
# a crash, a leak, a sanitizer report, a timeout or a broken property.
#
#   scripts/fuzz.sh [seconds per target]     30 when not given
#
# To run one target for longer, keeping what it finds in its own folder:
#   build/fuzz/tests/fuzz/fuzz_value -max_total_time=3600 /tmp/corpus-value
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
build=build/fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVESKARN_BUILD_GUI=OFF -DVESKARN_BUILD_TESTS=OFF \
  -DVESKARN_BUILD_BENCH=OFF -DVESKARN_BUILD_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_value fuzz_marking fuzz_description fuzz_colourlist \
  fuzz_stocklist fuzz_resistance fuzz_divider fuzz_commandline

failed=0
for reader in value marking description colourlist stocklist resistance divider commandline; do
  echo "=== fuzz_$reader: ${seconds}s"
  # the seeds stay as they are in the tree; what the run finds is thrown away
  corpus="$(mktemp -d)"
  cp tests/fuzz/corpus/"$reader"/* "$corpus"/
  artifacts="$build/findings/$reader/"
  mkdir -p "$artifacts"
  if ! "$build/tests/fuzz/fuzz_$reader" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
    -max_len=512 -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" \
    2>"$build/fuzz_$reader.log"; then
    echo "FAIL: fuzz_$reader found a problem; the input is in $artifacts" >&2
    tail -n 40 "$build/fuzz_$reader.log" >&2
    failed=1
  fi
  # the last status line: executions per second and coverage
  grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$build/fuzz_$reader.log" | tail -n 1 || true
  grep -E 'stat::number_of_executed_units|stat::average_exec_per_sec' "$build/fuzz_$reader.log" || true
  rm -rf "$corpus"
done
exit "$failed"
