# SPDX-License-Identifier: MIT
# Sourced by the scripts that run the program under a real X server.
#   start_xvfb <first display number> <last> <log file> [screen, 640x480x24]
# starts Xvfb on the first free display number in the range (the scripts use
# ranges of their own, so that they can run side by side), waits until it
# answers, and sets: display (":N"), xvfb (its process id), DISPLAY. Stopping
# it is the caller's part (kill "$xvfb", best in an EXIT trap).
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
  display=
  local n
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || fail "no free X display number"
  Xvfb "$display" -screen 0 "${4:-640x480x24}" -nolisten tcp -extension Composite >"$3" 2>&1 &
  xvfb=$!
  export DISPLAY=$display
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
}
