#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program under a real X server (Xvfb, no window manager) and
# drives the value commands: pastes through the X clipboard, copies the
# reading back, opens the context menu and the value dialog, and keeps
# screenshots of each.
#   e2e-value.sh <path to Veskarn> [folder for screenshots]
# The screenshots go to e2e-value beside the program by default. The window
# title comes from the build folder's veskarn-build.env.
set -euo pipefail

# shellcheck source=scripts/lib/windowshots.sh disable=SC1091
. "$(dirname "$0")/lib/windowshots.sh"
begin_run e2e-value "$@"
# shellcheck source=scripts/lib/xserver.sh disable=SC1091
. "$(dirname "$0")/lib/xserver.sh"

app=
xvfb=
trap 'stop_processes "$app" "$xvfb"' EXIT
start_xvfb "$out/xvfb.log"

QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 "$exe" >"$out/veskarn.log" 2>&1 &
app=$!
find_window "$app" "$VESKARN_TITLE"
measure

# Fails unless the two screenshots differ: what the step should show came up.
changed() {  # before after what
  differs_from "$1" "$2" || fail "$3 did not show"
}

clipboard() { timeout 5 xclip -selection clipboard -o 2>/dev/null || true; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_is_not() { [ "$(clipboard)" != "$1" ]; }
# xclip stays behind to hand the text out, until another owner takes over.
set_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard -i
  wait_for 5 "the clipboard did not take '$1'" clipboard_is "$1"
}

# The reading as Copy Reading gives it: the clipboard holds a stand-in until
# the program has copied.
reading() {
  local stand_in="e2e-value: nothing copied"
  set_clipboard "$stand_in"
  xdotool key ctrl+c
  wait_for 10 "Copy Reading put nothing on the clipboard" clipboard_is_not "$stand_in"
  clipboard
}

# Opens or closes the program's other windows (lists, menus, dialogs) with
# the keys or the click, and waits until that many are mapped.
expect_windows() {  # count what
  wait_for 10 "$2" others_are "$app" "$1"
}

# Focus the first picker: open its list and close it again.
xdotool mousemove --window "$wid" 230 139 click 1
expect_windows 1 "the first picker's list did not open"
xdotool key Escape
expect_windows 0 "the first picker's list did not close"
shot_when start 10 "the window was not painted" painted

# Paste a value through the real clipboard: 4k7 is yellow, purple, red.
set_clipboard '4k7'
xdotool key ctrl+v
shot_when pasted 10 "the pasted value's bands did not show" bands_show 1:yellow 2:violet 4:red
value_differs_from start pasted || fail "the value text did not change after a paste"
check_bands pasted 1:yellow 2:violet 4:red

# Copy the reading back.
expected='4.7K Ω ±5% (4.465K - 4.935K)'
got=$(reading)
[ "$got" = "$expected" ] || fail "Copy Reading gave '$got', not '$expected'"
echo "e2e-value: pasted 4k7, copied back '$got'"

# A rejected paste changes nothing and says why at the value, in a notice.
set_clipboard 'resistor'
xdotool key ctrl+v
expect_windows 1 "the rejected paste showed no notice"
shot_when paste-rejected 10 "the notice did not show" differs_from pasted
value_differs_from pasted paste-rejected && fail "a rejected paste changed the value text"
got=$(reading)
[ "$got" = "$expected" ] || fail "after a rejected paste the reading is '$got'"
# a key closes the notice
expect_windows 0 "the notice stayed after a key"

# Stepping to the next standard value, from an open list.
xdotool key space
expect_windows 1 "Space did not open the list"
xdotool key ctrl+Up
got=$(reading)
[ "${got%% *}" = "5.1K" ] || fail "Ctrl+Up from 4.7K at 5% gave '$got'"
expect_windows 0 "the list stayed open after Ctrl+Up"

# The context menu, from the Menu key and from a right-click.
shot_when stepped 10 "the stepped value did not show" value_differs_from pasted
xdotool key Menu
expect_windows 1 "the context menu (Menu key) did not open"
shot_when menu-key 10 "the context menu (Menu key) did not show" differs_from stepped
xdotool key Escape
expect_windows 0 "the context menu (Menu key) did not close"
xdotool mousemove --window "$wid" 250 360 click 3
expect_windows 1 "the context menu (right-click) did not open"
shot_when context-menu 10 "the context menu (right-click) did not show" differs_from stepped
xdotool key Escape
expect_windows 0 "the context menu (right-click) did not close"

# The value dialog with a value the bands cannot hold: refused, and Escape
# leaves the window as it was.
xdotool key F2
expect_windows 1 "the value dialog did not open"
shot_when dialog-open 10 "the value dialog did not show" differs_from stepped
xdotool key ctrl+a
xdotool type --delay 60 '4.753K'
shot_when dialog-rejected 10 "the value dialog did not take the text" differs_from dialog-open
xdotool key Return
xdotool key Escape
expect_windows 0 "the value dialog did not close on Escape"
got=$(reading)
[ "${got%% *}" = "5.1K" ] || fail "the refused dialog changed the reading to '$got'"

# and with a value, applied with Enter
xdotool key F2
expect_windows 1 "the value dialog did not open again"
shot_when dialog-open 10 "the value dialog did not show" differs_from stepped
xdotool key ctrl+a
xdotool type --delay 60 '2k2 1%'
shot_when dialog-valid 10 "the value dialog did not take the text" differs_from dialog-open
xdotool key Return
expect_windows 0 "the value dialog did not close on Enter"
got=$(reading)
[ "${got%% *}" = "2.2K" ] || fail "the dialog's 2k2 1% gave '$got'"
shot_when applied 10 "the applied value did not show" bands_show 1:red 2:red
rm -f "$out/dialog-open.png"

kill -0 "$app" 2>/dev/null || fail "the program ended unexpectedly"
echo "e2e-value: passed; screenshots in $out"
