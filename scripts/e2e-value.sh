#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real X server (Xvfb, no window manager) and
# drives the value commands: pastes through the X clipboard, copies the
# reading back, opens the context menu and the value dialog, and keeps
# screenshots of each.
#   e2e-value.sh <build folder> [folder for screenshots]
set -euo pipefail

build=$(realpath "$1")
out=${2:-$build/e2e-value}
mkdir -p "$out"
out=$(realpath "$out")

fail() { echo "e2e-value: FAIL: $*" >&2; exit 1; }

# the title and names this build gave the program
# shellcheck source=/dev/null
. "$build/veskarn-build.env"
exe=$build/Veskarn
[ -x "$exe" ] || fail "no program at $exe"

app=
xvfb=
cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
# shellcheck source=scripts/xserver.sh
. "$(dirname "$0")/xserver.sh"
# shellcheck source=scripts/windowshots.sh
. "$(dirname "$0")/windowshots.sh"
start_xvfb 191 240 "$out/xvfb.log"

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$exe" >"$out/veskarn.log" 2>&1 &
app=$!

# every character that means something in a pattern, escaped
# shellcheck disable=SC2001
title_pattern="^$(sed 's/[][\.*^$]/\\&/g' <<<"$VESKARN_TITLE")\$"
wid=$(timeout 20 xdotool search --sync --onlyvisible --name "$title_pattern" | head -n 1) \
  || fail "no window titled '$VESKARN_TITLE' appeared"
sleep 0.5

info=$(xwininfo -id "$wid")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")

# Fails unless the two screenshots differ: what the step should show came up.
changed() {  # before after what
  cmp -s <(convert "$out/$1.png" rgb:-) <(convert "$out/$2.png" rgb:-) && fail "$3 did not show"
  return 0
}

# The value text's area, as raw pixels.
value_pixels() {
  convert "$out/$1.png" -crop "60x16+$((left + 242))+$((top + 280))" +repage rgb:-
}

set_clipboard() { printf '%s' "$1" | xclip -selection clipboard -i; sleep 0.3; }
clipboard() { timeout 5 xclip -selection clipboard -o 2>/dev/null || true; }

# The reading as Copy Reading gives it.
reading() {
  xdotool key ctrl+c
  sleep 0.4
  clipboard
}

# Focus the first picker: open its list and close it again.
xdotool mousemove --window "$wid" 230 139 click 1
sleep 0.4
xdotool key Escape
sleep 0.3
shot start

# Paste a value through the real clipboard.
set_clipboard '4k7'
xdotool key ctrl+v
sleep 0.5
shot pasted
cmp -s <(value_pixels start) <(value_pixels pasted) && fail "the value text did not change after a paste"
# 4k7: yellow, purple, red
check_band pasted 1 "217 210 54"
check_band pasted 2 "156 60 183"
check_band pasted 4 "204 34 33"

# Copy the reading back.
expected='4.7K Ω ±5% (4.465K - 4.935K)'
got=$(reading)
[ "$got" = "$expected" ] || fail "Copy Reading gave '$got', not '$expected'"
echo "e2e-value: pasted 4k7, copied back '$got'"

# A rejected paste changes nothing and says why at the value.
set_clipboard 'resistor'
xdotool key ctrl+v
sleep 0.6
shot paste-rejected
cmp -s <(value_pixels pasted) <(value_pixels paste-rejected) \
  || fail "a rejected paste changed the value text"
got=$(reading)
[ "$got" = "$expected" ] || fail "after a rejected paste the reading is '$got'"

# Stepping to the next standard value, from an open list.
xdotool key space
sleep 0.4
xdotool key ctrl+Up
sleep 0.4
got=$(reading)
[ "${got%% *}" = "5.1K" ] || fail "Ctrl+Up from 4.7K at 5% gave '$got'"

# The context menu, from the Menu key and from a right-click.
shot stepped
xdotool key Menu
sleep 0.5
shot menu-key
changed stepped menu-key "the context menu (Menu key)"
xdotool key Escape
sleep 0.3
xdotool mousemove --window "$wid" 250 360 click 3
sleep 0.5
shot context-menu
changed stepped context-menu "the context menu (right-click)"
xdotool key Escape
sleep 0.3

# The value dialog with a value the bands cannot hold: refused, and Escape
# leaves the window as it was.
xdotool key F2
sleep 0.8
xdotool key ctrl+a
xdotool type --delay 60 '4.753K'
sleep 0.5
shot dialog-rejected
changed stepped dialog-rejected "the value dialog"
xdotool key Return
sleep 0.3
xdotool key Escape
sleep 0.5
got=$(reading)
[ "${got%% *}" = "5.1K" ] || fail "the refused dialog changed the reading to '$got'"

# and with a value, applied with Enter
xdotool key F2
sleep 0.8
xdotool key ctrl+a
xdotool type --delay 60 '2k2 1%'
sleep 0.4
shot dialog-valid
xdotool key Return
sleep 0.5
got=$(reading)
[ "${got%% *}" = "2.2K" ] || fail "the dialog's 2k2 1% gave '$got'"
shot applied

kill -0 "$app" 2>/dev/null || fail "the program ended unexpectedly"
echo "e2e-value: passed; screenshots in $out"
