# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that run the program under a real X server.
#   start_xvfb <log file> [screen, 640x480x24]
# starts Xvfb on a display number it picks itself (-displayfd: the first one
# free, so that any number of runs can go side by side), waits until it
# answers, and sets: display (":N"), xvfb (its process id), DISPLAY. Stopping
# it is the caller's part (stop_processes "$xvfb", best in an EXIT trap).
#
# When it cannot, it calls fail <message>: the caller's own when the caller
# defines one, else the one below, which prints the message and exits.
if ! declare -F fail >/dev/null; then
  fail() {
    echo "FAIL: $*" >&2
    exit 1
  }
fi

start_xvfb() {
  local number_file
  number_file=$(mktemp)
  # Xvfb writes the display's number once it takes connections
  Xvfb -displayfd 3 -screen 0 "${2:-640x480x24}" -nolisten tcp -extension Composite \
    3>"$number_file" >"$1" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    grep -q '^[0-9][0-9]*$' "$number_file" && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  display=":$(cat "$number_file")"
  rm -f "$number_file"
  [ "$display" != ":" ] || fail "Xvfb did not start (see $1)"
  export DISPLAY=$display
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not answer on $display"
}
