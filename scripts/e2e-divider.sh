#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real X server (Xvfb, no window manager) and
# drives the Find Divider dialog from the keyboard: a regulator's feedback
# pair for 3.3 V from 0.8 V, its best 1+1 and 2+2 answers drawn, then under
# the qt6ct dark scheme and at 200 % scaling. Keeps a screenshot of the
# dialog at each step. The settings live in a folder of the run's own.
#   e2e-divider.sh <path to Veskarn> [folder for screenshots]
set -euo pipefail

# shellcheck source=scripts/lib/dialogrun.sh disable=SC1091
. "$(dirname "$0")/lib/dialogrun.sh"
# room for the dialog at twice the size
begin_dialog_run e2e-divider 2400x1400x24 "$@"

start() {  # scale environment...
  open_dialog ctrl+d 'Find Divider' "$@"
  # a regulator: Vref 0.8 V, Vout 3.3 V
  xdotool key alt+m Down Down
  xdotool key alt+r
  xdotool type 0.8
  xdotool key alt+o
  xdotool type 3.3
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
close_program

write_dark_scheme "$config"
start 1 QT_QPA_PLATFORMTHEME=qt6ct
show_first
dialog_shot divider-1plus1-dark
show_four
dialog_shot divider-2plus2-dark
close_program

start 2 QT_SCALE_FACTOR=2
show_four
dialog_shot divider-2plus2-200percent
