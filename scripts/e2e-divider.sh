#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real X server (Xvfb, no window manager) and
# drives the Find Divider dialog from the keyboard: a regulator's feedback
# pair for 3.3 V from 0.8 V, its best 1+1 and 2+2 answers drawn, then under
# the qt6ct dark scheme and at 200 % scaling. Keeps a screenshot of the
# dialog at each step. The settings live in a folder of the run's own.
#   e2e-divider.sh <path to Veskarn> [folder for screenshots]
set -euo pipefail

# shellcheck source=scripts/windowshots.sh disable=SC1091
. "$(dirname "$0")/windowshots.sh"
begin_run e2e-divider "$@"
# shellcheck source=scripts/xserver.sh disable=SC1091
. "$(dirname "$0")/xserver.sh"

app=
xvfb=
config=$(mktemp -d)
trap 'stop_processes "$app" "$xvfb"; rm -rf "$config"' EXIT
# room for the dialog at twice the size
start_xvfb "$out/xvfb.log" 2400x1400x24

dialog=
dialog_shot() {  # name
  shot_when ".screen-$1" 20 "the screen did not settle for $1" anything
  rm -f "$out/.screen-$1.png"
  import -window "$dialog" -define png:exclude-chunks=date,time "$out/$1.png"
  echo "e2e-divider: $out/$1.png"
}

start() {  # scale environment...
  local scale=$1
  shift
  env "$@" LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb "$exe" \
    >"$out/veskarn.log" 2>&1 &
  app=$!
  find_window "$app" "$VESKARN_TITLE"
  measure
  xdotool mousemove --window "$wid" $((230 * scale)) $((139 * scale)) click 1
  wait_for 10 "the first picker's list did not open" others_are "$app" 1
  xdotool key Escape
  wait_for 10 "the first picker's list did not close" others_are "$app" 0
  xdotool key ctrl+d
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Find Divider$' | head -n 1) \
    || fail "Ctrl+D showed no dialog"
  # a regulator: Vref 0.8 V, Vout 3.3 V
  xdotool key alt+m Down Down
  xdotool key alt+r
  xdotool type 0.8
  xdotool key alt+o
  xdotool type 3.3
}

settle() {
  shot_when .settled 20 "the screen did not settle" anything
  rm -f "$out/.settled.png"
}

# the best 1+1 answer, the first row
show_first() {
  settle
  xdotool key alt+d Home Down
}

# the best 2+2 answer: every shape listed, the last five rows are 2+2's
show_four() {
  xdotool key alt+s
  settle
  xdotool key alt+d End Up Up Up Up
}

start 1
show_first
dialog_shot divider-1plus1
show_four
dialog_shot divider-2plus2
xdotool key Escape
stop_processes "$app"
app=

write_dark_scheme "$config"
start 1 QT_QPA_PLATFORMTHEME=qt6ct
show_first
dialog_shot divider-1plus1-dark
show_four
dialog_shot divider-2plus2-dark
stop_processes "$app"
app=

start 2 QT_SCALE_FACTOR=2
show_four
dialog_shot divider-2plus2-200percent
