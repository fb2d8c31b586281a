#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Veskarn's start-up under valgrind's memcheck: the probe from
# tests/robustness opens the window, changes the pickers as a user would,
# prints what the window shows and quits. Fails on any memory error or
# definite leak that tests/valgrind.supp does not name (those are system
# libraries' own, and none of them involves our code).
#
#   scripts/valgrind-check.sh <build dir>     e.g. build/release
#
# Runs on the offscreen platform, and also on X11 under Xvfb (scripts/lib/xserver.sh)
# when Xvfb is installed, as the X11 platform plugin takes paths of its own.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 <build dir>" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
probe="$1/tests/robustness/veskarn_probe"
if [ ! -x "$probe" ]; then
  echo "$0: $probe not found; build the tests first" >&2
  exit 2
fi
command -v valgrind >/dev/null || { echo "$0: valgrind is not installed (scripts/setup-debian.sh)" >&2; exit 2; }

logs="$(mktemp -d)"
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$logs"
}
trap cleanup EXIT
# shellcheck source=scripts/lib/xserver.sh
. "$root/scripts/lib/xserver.sh"

expected='shown
value: 4.7K
range: 4.465K - 4.935K
ohm gap: 1'

# check <name> <command prefix...>: runs the probe under valgrind after the prefix
check() {
  local name="$1"
  shift
  echo "--- valgrind, $name platform"
  local status=0
  # --child-silent-after-fork: libdbus forks to look for a session bus; the
  # child's copy of the heap is not the program's to answer for
  "$@" env LC_ALL=C.UTF-8 \
    valgrind --quiet --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=1 \
      --child-silent-after-fork=yes --show-leak-kinds=definite --num-callers=40 \
      --suppressions="$root/tests/valgrind.supp" --log-file="$logs/$name.log" \
      "$probe" >"$logs/$name.out" 2>"$logs/$name.err" || status=$?
  if [ "$status" -ne 0 ] || [ "$(cat "$logs/$name.out")" != "$expected" ]; then
    echo "FAIL: exit status $status" >&2
    echo "--- output" >&2; cat "$logs/$name.out" >&2
    echo "--- errors" >&2; cat "$logs/$name.err" >&2
    echo "--- valgrind" >&2; cat "$logs/$name.log" >&2
    return 1
  fi
  echo "clean"
}

failed=0
check offscreen env QT_QPA_PLATFORM=offscreen || failed=1
if command -v Xvfb >/dev/null; then
  start_xvfb "$logs/xvfb.log"
  check xcb env QT_QPA_PLATFORM=xcb || failed=1
else
  echo "--- Xvfb not installed: X11 platform not checked"
fi
exit "$failed"
