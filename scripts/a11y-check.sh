#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real X server with the accessibility bus
# that screen readers use, and hears it as one does: tabs onto a picker,
# changes a band with the arrow keys, pastes a value, opens the context menu
# and the value dialog. Every event a screen reader acts on is logged; when
# Orca is installed it runs beside the listener, and what it would speak at
# each step is kept too.
#   a11y-check.sh <build folder> [folder for the logs]
# Fails unless the picker in use tells the new reading after the arrow key,
# and the window is a frame or window named by its title.
set -euo pipefail

build=$(realpath "$1")
out=${2:-$build/a11y}
mkdir -p "$out"
out=$(realpath "$out")
here=$(realpath "$(dirname "$0")")
# the system's Python, which the Debian packages of the accessibility bindings serve
py=/usr/bin/python3

fail() { echo "a11y: FAIL: $*" >&2; exit 1; }

# A session bus of our own, so that the accessibility bus and what it starts
# belong to this run and end with it.
if [ -z "${VESKARN_A11Y_SESSION:-}" ]; then
  VESKARN_A11Y_SESSION=1 exec dbus-run-session -- "$0" "$build" "$out"
fi

# shellcheck source=/dev/null
. "$build/veskarn-build.env"
exe=$build/Veskarn
[ -x "$exe" ] || fail "no program at $exe"

events=$out/events.jsonl
orca_log=$out/orca-debug.log
summary=$out/summary.txt
rm -f "$events" "$orca_log" "$summary"
: >"$events"

app=
orca=
listener=
launcher=
xvfb=
cleanup() {
  stop_processes "$app" "$orca" "$listener" "$launcher" "$xvfb"
}
trap cleanup EXIT

# poll (waits, within a bound, for a command to succeed) and stop_processes
# shellcheck source=scripts/lib/windowshots.sh disable=SC1091
. "$here/lib/windowshots.sh"
# shellcheck source=scripts/lib/xserver.sh disable=SC1091
. "$here/lib/xserver.sh"
# The command, its output and its complaints unheard.
quietly() { "$@" >/dev/null 2>&1; }
start_xvfb "$out/xvfb.log"

# The accessibility bus, as a desktop session starts it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/at-spi.log" 2>&1 &
launcher=$!
poll 10 quietly dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  || fail "the accessibility bus did not start"

"$py" "$here/a11y-events.py" listen "$events" 2>"$out/listener.log" &
listener=$!
"$py" "$here/a11y-events.py" wait "$events" - ready 20 || fail "the listener did not start"

# Orca, when it is installed: it speaks into its debug log even without a
# speech server, so the log tells what a user would hear.
orca_steps=$out/orca-steps.txt
rm -f "$orca_steps"
if command -v orca >/dev/null; then
  # Orca's debug log, written line by line (it is buffered otherwise), through
  # the customizations file that Orca runs at start-up.
  mkdir -p "$out/orca-prefs"
  cat >"$out/orca-prefs/orca-customizations.py" <<'PY'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY
  # No speech server: Orca logs each utterance before it hands it to one, and
  # a server started behind our back could outlive the run.
  SPEECHD_CMD=/bin/false orca --debug-file="$orca_log" -u "$out/orca-prefs" >"$out/orca.log" 2>&1 &
  orca=$!
  if ! poll 30 quietly grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$orca_log"; then
    echo "a11y: Orca did not start (see $out/orca.log); the listener alone is checked" >&2
    stop_processes "$orca"
    orca=
  fi
else
  echo "a11y: Orca is not installed; the listener alone is checked" >&2
fi

log_size() { stat -c %s "$1" 2>/dev/null || echo 0; }

# Waits until Orca's log has stopped growing: it has said what it will say.
orca_quiet() {
  [ -n "$orca" ] || return 0
  local size last=-1
  for _ in $(seq 50); do
    size=$(log_size "$orca_log")
    [ "$size" = "$last" ] && return 0
    last=$size
    sleep 0.3
  done
}

# Marks the start of a step in the event log and in Orca's.
mark() {
  printf '{"step": "%s"}\n' "$1" >>"$events"
  [ -z "$orca" ] || echo "$1 $(log_size "$orca_log")" >>"$orca_steps"
}

expect() {  # step condition seconds: waits for the program's event
  "$py" "$here/a11y-events.py" wait "$events" "$1" "$2" "$3" "$app"
}

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
  "$exe" >"$out/veskarn.log" 2>&1 &
app=$!
mark start
# shellcheck disable=SC2001
title_pattern="^$(sed 's/[][\.*^$]/\\&/g' <<<"$VESKARN_TITLE")\$"
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "$title_pattern" | head -n 1) \
  || fail "no window titled '$VESKARN_TITLE' appeared"
# no window manager here: the keys go where the input focus is set
xdotool windowfocus --sync "$wid"
poll 10 quietly "$py" "$here/a11y-events.py" windows "$app" \
  || fail "the program did not appear on the accessibility bus"
expect start focus-picker 10 || fail "no picker had the focus when the window opened"
orca_quiet

mark tab
xdotool key Tab
expect tab focus-picker 10 || fail "Tab did not move the focus onto a picker"
orca_quiet

mark arrow
xdotool key Down
expect arrow reading-rewritten 10 || fail "after the arrow key the focused picker's description did not change to the new reading"
orca_quiet

mark paste
printf '4k7' | xclip -selection clipboard -i
xdotool key ctrl+v
expect paste reading-rewritten 10 || echo "a11y: no new reading was told after the paste" >&2
orca_quiet

mark paste-refused
printf 'resistor' | xclip -selection clipboard -i
xdotool key ctrl+v
expect paste-refused any 3 || true
orca_quiet

mark menu
xdotool key Menu
expect menu menu-shown 10 || echo "a11y: the context menu was not seen to open" >&2
orca_quiet

mark menu-escape
xdotool key Escape
expect menu-escape menu-hidden 10 || echo "a11y: the context menu was not seen to close" >&2
orca_quiet

mark dialog
xdotool key F2
expect dialog dialog-active 10 || echo "a11y: the value dialog was not seen to open" >&2
orca_quiet

mark dialog-escape
xdotool key Escape
expect dialog-escape focus-picker 10 || echo "a11y: the focus did not come back to a picker" >&2
orca_quiet

# Find Divider: its list rows and its drawing are named by what they show.
mark divider
xdotool key ctrl+d
expect divider dialog-active 10 || echo "a11y: Find Divider was not seen to open" >&2
xdotool key alt+m Home alt+r
xdotool type 0.25
divider_tree=$out/divider-tree.jsonl
divider_named() {
  "$py" "$here/a11y-events.py" tree "$app" "Find Divider" >"$divider_tree" 2>/dev/null \
    && grep -v '"role": "table cell"' "$divider_tree" | grep -q '"name": "Divider: input at the top, R1 '
}
poll 20 divider_named || fail "the divider's drawing was not named by the divider it shows (see $divider_tree)"
# the row is read with its heading before it: "1+1 parts: Divider: ..."
grep '"role": "table cell"' "$divider_tree" \
  | grep -q '"name": "[^"]*Divider: input at the top, R1 .* ohm, output tap, R2 .* ohm, ground\. Ratio ' \
  || fail "no list row of Find Divider reads the whole divider (see $divider_tree)"
# the drawing is one path, read from the top through R1, the tap and R2 to ground
grep -q '"role": "image", "name": "Vin at the top, R1 .* at the tap, R2 .*, Ground at the bottom"' "$divider_tree" \
  || fail "the divider's drawing does not read its path from the top to ground (see $divider_tree)"
echo "a11y: Find Divider's rows and drawing are named by what they show"
xdotool key Escape
orca_quiet

"$py" "$here/a11y-events.py" windows "$app" >"$out/windows.jsonl"
kill -0 "$app" 2>/dev/null || fail "the program ended unexpectedly"

if [ -n "$orca" ]; then
  "$py" "$here/a11y-events.py" summary "$events" "$app" "$orca_log" "$orca_steps" >"$summary"
else
  "$py" "$here/a11y-events.py" summary "$events" "$app" >"$summary"
fi
cat "$summary"

# The window: a frame or window, named by its title.
"$py" - "$out/windows.jsonl" "$VESKARN_TITLE" <<'PY' || fail "the window is not a frame or window named '$VESKARN_TITLE' (see $out/windows.jsonl)"
import json, sys
windows = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
sys.exit(0 if any(w["role"] in ("frame", "window") and w["name"] == sys.argv[2] for w in windows) else 1)
PY

# The new reading after the arrow key, as a screen reader gets it: the text in
# the event itself, or, where Orca runs, what Orca said.
orca_spoke=0
if [ -n "$orca" ] && sed -n '/^== arrow$/,/^== /p' "$summary" | grep -q "orca says:.*Reads "; then
  orca_spoke=1
  echo "a11y: Orca spoke the new reading after the arrow key"
elif [ -n "$orca" ]; then
  echo "a11y: Orca said nothing of the new reading after the arrow key (see $summary)" >&2
fi
if ! "$py" "$here/a11y-events.py" wait "$events" arrow reading-told 0 "$app" && [ "$orca_spoke" = 0 ]; then
  fail "after the arrow key no event brought the new reading's text: the focused picker's description changed, but its event carries the object, not the text, and screen readers speak nothing (see $summary)"
fi
echo "a11y: passed; logs in $out"
