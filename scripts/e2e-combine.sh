#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real X server (Xvfb, no window manager) and
# drives the Find Combination dialog from the keyboard: 5.3K at E24 with a
# three- and a four-part answer drawn, at E192, with a stock list typed in,
# then under the qt6ct dark scheme and at 200 % scaling. Keeps a screenshot
# of the dialog at each step. The settings live in a folder of the run's own.
#   e2e-combine.sh <path to Veskarn> [folder for screenshots]
set -euo pipefail

# shellcheck source=scripts/windowshots.sh disable=SC1091
. "$(dirname "$0")/windowshots.sh"
begin_run e2e-combine "$@"
# shellcheck source=scripts/xserver.sh disable=SC1091
. "$(dirname "$0")/xserver.sh"

app=
xvfb=
config=$(mktemp -d)
trap 'stop_processes "$app" "$xvfb"; rm -rf "$config"' EXIT
# room for the dialog at twice the size
start_xvfb "$out/xvfb.log" 1600x1400x24

dialog=
# Takes the dialog alone once the screen has settled.
dialog_shot() {  # name
  shot_when ".screen-$1" 20 "the screen did not settle for $1" anything
  rm -f "$out/.screen-$1.png"
  import -window "$dialog" -define png:exclude-chunks=date,time "$out/$1.png"
  echo "e2e-combine: $out/$1.png"
}

start() {  # scale environment...
  local scale=$1
  shift
  env "$@" LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb "$exe" 5.3K \
    >"$out/veskarn.log" 2>&1 &
  app=$!
  find_window "$app" "$VESKARN_TITLE"
  measure
  # the first picker takes the keys: its list opened and closed
  xdotool mousemove --window "$wid" $((230 * scale)) $((139 * scale)) click 1
  wait_for 10 "the first picker's list did not open" others_are "$app" 1
  xdotool key Escape
  wait_for 10 "the first picker's list did not close" others_are "$app" 0
  xdotool key ctrl+f
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Find Combination$' | head -n 1) \
    || fail "Ctrl+F showed no dialog"
}

# The best answer of a number of parts: the answers' heading found by
# typing its first letters ("3 pa"), then the row under it.
show_best() {  # parts
  # the answers of the fields as they are, not a search still running
  shot_when .settled 20 "the screen did not settle" anything
  rm -f "$out/.settled.png"
  xdotool key alt+a
  xdotool type "$1 pa"
  xdotool key Down
}

start 1
show_best 3
dialog_shot combine-e24-3parts
show_best 4
dialog_shot combine-e24-4parts

# parts of 10K and more: networks with parallel branches
xdotool key alt+r ctrl+a
xdotool type 10k
show_best 3
dialog_shot combine-e24-parallel-3parts
show_best 4
dialog_shot combine-e24-parallel-4parts
xdotool key alt+r ctrl+a
xdotool type 10

# E192, the last series before the stock list
xdotool key alt+s End Up
show_best 4
dialog_shot combine-e192-4parts
show_best 3
dialog_shot combine-e192-3parts

# a stock list typed in is searched at once, and kept
xdotool key alt+l
xdotool type '10, 22, 47, 100, 220, 470, 1k, 2k2, 4k7, 10k'
show_best 3
dialog_shot combine-stock-3parts
xdotool key Escape
stop_processes "$app"
app=
grep -q '4k7, 10k' "$config/veskarn/veskarn.conf" || fail "the stock list was not kept"

# qt6ct's darker scheme, with its settings beside the program's
write_dark_scheme "$config"
start 1 QT_QPA_PLATFORMTHEME=qt6ct
show_best 4
dialog_shot combine-e24-dark
stop_processes "$app"
app=

start 2 QT_SCALE_FACTOR=2
xdotool key alt+s End Up
show_best 4
dialog_shot combine-e192-200percent
