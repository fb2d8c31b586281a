#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real X server (Xvfb, no window manager) and
# drives the Find Combination dialog from the keyboard: 5.3K at E24 with a
# three- and a four-part answer drawn, at E192, with a stock list typed in,
# then under the qt6ct dark scheme and at 200 % scaling. Keeps a screenshot
# of the dialog at each step. The settings live in a folder of the run's own.
#   e2e-combine.sh <path to Veskarn> [folder for screenshots]
set -euo pipefail

# shellcheck source=scripts/lib/dialogrun.sh disable=SC1091
. "$(dirname "$0")/lib/dialogrun.sh"
# room for the dialog at twice the size
begin_dialog_run e2e-combine 1600x1400x24 "$@"
dialog_arguments=(5.3K)
start() { open_dialog ctrl+f 'Find Combination' "$@"; }

# The best answer of a number of parts: the answers' heading found by
# typing its first letters ("3 pa"), then the row under it.
show_best() {  # parts
  settle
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
close_program
grep -q '4k7, 10k' "$config/veskarn/veskarn.conf" || fail "the stock list was not kept"

# qt6ct's darker scheme, with its settings beside the program's
write_dark_scheme "$config"
start 1 QT_QPA_PLATFORMTHEME=qt6ct
show_best 4
dialog_shot combine-e24-dark
close_program

start 2 QT_SCALE_FACTOR=2
xdotool key alt+s End Up
show_best 4
dialog_shot combine-e192-200percent
